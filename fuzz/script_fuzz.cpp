// Fuzz target: a walkthrough script, checked and played headless. A "# scene:" line picks the
// scene as it does for the walkthroughs of the tests (a build index, or one of the small test
// scenes by file name); the room otherwise. Each input stops after a fixed number of frames, so
// that a long wait costs its check, not minutes of play.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/files.h"
#include "script/script.h"

namespace {

constexpr long kFrameCap = 1200;

struct FrameCapReached {};

// The scenes an input may name, read once.
const std::map<std::string, std::string>& scenes() {
    static const std::map<std::string, std::string> texts = [] {
        const std::string root = ESCAPE_ROOT_DIR;
        const std::map<std::string, std::string> files = {
            {"0", root + "/assets/scenes/logo.json"},
            {"1", root + "/assets/scenes/room.json"},
            {"demo.json", root + "/tests/fixtures/demo.json"},
            {"room_main.json", root + "/tests/fixtures/room_main.json"},
            {"shell_menu.json", root + "/tests/fixtures/shell_menu.json"},
            {"window_click.json", root + "/tests/fixtures/window_click.json"},
        };
        std::map<std::string, std::string> out;
        for (const auto& [key, path] : files) {
            std::string error;
            auto bytes = engine::readBoundedFile(path, engine::kMaxSceneBytes, error);
            if (!bytes) {
                std::cerr << "fuzz: " << path << ": " << error << "\n";
                std::abort();
            }
            out[key] = *bytes;
        }
        return out;
    }();
    return texts;
}

// The scene a "# scene: X" line names: X itself, or its file name; the room otherwise.
const std::string& sceneFor(const std::string& script) {
    constexpr std::string_view kMark = "# scene: ";
    std::string key = "1";
    if (const auto at = script.find(kMark); at != std::string::npos) {
        const auto from = at + kMark.size();
        std::string named = script.substr(from, script.find_first_of("\r\n", from) - from);
        if (const auto slash = named.rfind('/'); slash != std::string::npos) named = named.substr(slash + 1);
        if (scenes().contains(named)) key = named;
    }
    return scenes().at(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzzing::text(data, size);
    engine::LoadResult r = engine::SceneLoader::loadText(sceneFor(text), "scene.json", app::registry());
    if (!r.scene) std::abort();  // the shipped and test scenes load
    fuzzing::Game game;
    game.engine.setScene(std::move(r.scene));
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
        script::runScriptText(game.engine, text, "fuzz.txt", 60.0f, hooks);
    } catch (const FrameCapReached&) {
    }
    return 0;
}
