// Fuzz target: a walkthrough script, parsed alone (pure text to commands), then checked
// against the scene it plays and played headless. A "# scene:" line picks the scene among the
// build's and the small test scenes (by file name); the room otherwise. Each input stops after
// a fixed number of frames, so that a long wait costs its check, not minutes of play.
#include <cstddef>
#include <cstdint>
#include <map>

#include "fuzz/fuzz_support.h"
#include "platform/files.h"
#include "script/script.h"

namespace {

constexpr long kFrameCap = 1200;

struct FrameCapReached {};

// A scene an input may name: its text, read once, and what a script may rely on in it.
struct Scene {
    std::string text;
    script::Knowledge known;
};

engine::LoadResult load(const std::string& text) {
    engine::LoadResult r = engine::SceneLoader::loadText(text, "scene.json", app::registry());
    if (!r.scene) std::abort();  // the shipped and test scenes load
    return r;
}

std::map<std::string, Scene> readScenes() {
    const std::string root = ESCAPE_ROOT_DIR;
    const std::map<std::string, std::string> files = {
        {"0", root + "/assets/scenes/logo.json"},
        {"1", root + "/assets/scenes/room.json"},
        {"demo.json", root + "/tests/fixtures/demo.json"},
        {"expiring_under_pointer.json", root + "/tests/fixtures/expiring_under_pointer.json"},
        {"room_main.json", root + "/tests/fixtures/room_main.json"},
        {"shell_menu.json", root + "/tests/fixtures/shell_menu.json"},
        {"window_click.json", root + "/tests/fixtures/window_click.json"},
    };
    std::map<std::string, Scene> out;
    for (const auto& [key, path] : files) {
        std::string error;
        auto bytes = engine::readBoundedFile(path, engine::kMaxSceneBytes, error);
        if (!bytes) {
            std::cerr << "fuzz: " << path << ": " << error << "\n";
            std::abort();
        }
        fuzzing::Game game;
        game.engine.setScene(load(*bytes).scene);
        out[key] = {*bytes, script::knowledgeOf(game.engine)};
    }
    return out;
}

// The scene that the script's "# scene:" line names (a build index or a file name).
const Scene& sceneFor(const std::string& script) {
    static const std::map<std::string, Scene> scenes = readScenes();
    std::string named = script::sceneOf(script);
    if (const auto slash = named.rfind('/'); slash != std::string::npos) named = named.substr(slash + 1);
    const auto it = scenes.find(named);
    return it != scenes.end() ? it->second : scenes.at(script::kDefaultScene);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzzing::text(data, size);
    script::parseScript(text, "fuzz.txt");
    const Scene& scene = sceneFor(text);
    const script::ParsedScript parsed = script::parseScript(text, "fuzz.txt", scene.known);
    if (!parsed.error.empty()) return 0;
    fuzzing::Game game;
    game.engine.setScene(load(scene.text).scene);
    long frames = 0;
    script::ScriptHooks hooks;
    hooks.after_frame = [&frames] {
        if (++frames > kFrameCap) throw FrameCapReached{};
    };
    hooks.screenshot = [](const std::string&, std::string& error) {
        error = "no screenshots while fuzzing";
        return false;
    };
    try {
        script::runScript(game.engine, parsed, 60.0f, hooks);
    } catch (const FrameCapReached&) {
    }
    return 0;
}
