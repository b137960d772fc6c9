// Fuzz target: a scene file as the check of the command line sees it (the loader's faults,
// the kinds' self-check, the sprites and sounds it names), then, when it loads, a short play
// of it. What the check prints, the faults and the log must hold no raw control characters.
// The play: a press on each of its first objects, a drag, Back, and a press held over frames
// long enough for deferred calls, fades, animations and spawned copies' lifetimes to run out.
#include <cstddef>
#include <cstdint>

#include "app/run.h"
#include "fuzz/fuzz_support.h"
#include "platform/loader.h"

namespace {

constexpr std::size_t kPressedObjects = 24;

void play(fuzzing::Game& game, std::unique_ptr<engine::Scene> scene) {
    game.engine.setScene(std::move(scene));
    engine::Engine& e = game.engine;
    const float dt = 1.0f / 60.0f;
    std::vector<engine::Vec2> points;
    for (const engine::SceneObject* o : e.scene()->ordered()) {
        if (points.size() == kPressedObjects) break;
        points.push_back(o->position());
    }
    for (const engine::Vec2 p : points) {
        e.pointerMove(p);
        e.pointerDown(p);
        e.frame(dt);
        e.pointerUp(p);
        e.frame(dt);
        if (!e.scene()) return;
    }
    if (points.size() >= 2) {
        e.pointerDown(points[0]);
        e.frame(dt);
        e.pointerMove((points[0] + points[1]) * 0.5f);
        e.frame(dt);
        e.pointerMove(points[1]);
        e.pointerUp(points[1]);
        e.frame(dt);
    }
    e.key("Escape");
    for (int i = 0; i < 30 && e.scene(); ++i) e.frame(dt);
    // A press held over long frames: calls and fades that are due seconds later come due, and
    // spawned copies expire, while the pointer still holds what it pressed.
    if (points.empty()) return;
    e.pointerDown(points.back());
    for (int i = 0; i < 4 && e.scene(); ++i) e.frame(1.5f);
    e.pointerMove(points.front());
    e.frame(dt);
    e.pointerUp(points.front());
    e.frame(dt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::ScratchFile file("scene.json");
    const std::string text = fuzzing::text(data, size);
    std::string printed;
    {
        fuzzing::Capture output;
        app::checkScenes({file.write(text)}, fuzzing::settingsPath(), {.prove_escape = false});
        printed = output.text();
    }
    if (!fuzzing::printable(printed)) std::abort();
    engine::LoadResult r = engine::SceneLoader::loadText(text, "fuzz.json", app::registry());
    for (const engine::Fault& f : r.faults)
        if (!fuzzing::printable(f.text())) std::abort();
    if (!r.scene) return 0;
    fuzzing::Game game;
    play(game, std::move(r.scene));
    for (const std::string& line : game.log.lines())
        if (!fuzzing::printable(line)) std::abort();
    return 0;
}
