// The backend contract: one turn of the main loop driven from outside, a backend in the
// background, a closed app, a quitting game, and the backend told of scene swaps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "platform/backend.h"
#include "probe.h"

using testing_support::Probe;
using testing_support::probeRegistry;

namespace {

// A backend whose platform is the test: each pump runs `events`, and every call is journaled.
struct FakeBackend final : engine::Backend {
    bool open = true;
    // Drives suspended() and frameDelta() together, so a backend in the background also reports
    // that no time has passed.
    bool away = false;
    std::function<void(engine::Engine&)> events;
    std::vector<std::string> journal;
    long presented = 0;

    // Returns `open` only after `events` has run, so an event that clears it would end the loop in
    // the same turn.
    bool pump(engine::Engine& e) override {
        journal.push_back("pump");
        if (events) events(e);
        return open;
    }
    // A fixed 0.1 s stays below the clock's 0.25 s clamp, so real time is the number of frames
    // times 0.1.
    float frameDelta() override { return away ? 0.0f : 0.1f; }
    bool suspended() const override { return away; }
    void present(engine::Engine&) override {
        journal.push_back("present");
        ++presented;
    }
    long presentedFrames() const override { return presented; }
    bool screenshot(engine::Engine&, const std::string&, std::string&) override { return false; }
    // Empty unless a test sets it, so scene loads in the other tests pass through sceneSwapped()
    // without effect.
    std::function<void()> swapped;
    void sceneSwapped() override {
        if (swapped) swapped();
    }
};

// The engine is given plain pointers to the log and the backend. It is declared last so that it is
// destroyed first, while both still exist.
struct Rig {
    FakeBackend backend;
    engine::Log log;
    std::unique_ptr<engine::Engine> engine;

    Rig() {
        log.setEcho(false);
        engine::Services s;
        s.log = &log;
        s.backend = &backend;
        engine = std::make_unique<engine::Engine>(probeRegistry(), s, std::vector<std::string>{});
    }
    void load(const std::string& json) {
        engine->setScene(engine::SceneLoader::loadText(json, "t.json", probeRegistry()).scene);
    }
};

// The button sits at (100, 100), the point the pointer events use, and its click calls operation
// `a` on P's Probe.
const char* kButtonScene = R"({"objects": [
  {"name": "P", "components": {"Probe": {}}},
  {"name": "B", "pos": [100, 100], "size": [50, 50],
   "components": {"ButtonWidget": {"click": ["Probe.a"]}}}]})";

}  // namespace

TEST(BackendContract, OneTurnPumpsRunsAFrameAndPresentsIt) {
    Rig rig;
    rig.load(kButtonScene);
    // Drops whatever loading the scene may have journaled, so the comparison below covers the two
    // turns alone.
    rig.backend.journal.clear();
    int turn = 0;
    // The platform's events of each turn reach the scene in that turn's frame.
    rig.backend.events = [&](engine::Engine& e) {
        // The press and the release fall in different turns, so the single "a" shows that the
        // button's state carries over from one frame to the next.
        if (turn == 0) e.pointerDown({100, 100});
        if (turn == 1) e.pointerUp({100, 100});
        ++turn;
    };
    EXPECT_TRUE(engine::stepFrame(*rig.engine, rig.backend));
    EXPECT_TRUE(engine::stepFrame(*rig.engine, rig.backend));
    EXPECT_EQ(rig.backend.journal, (std::vector<std::string>{"pump", "present", "pump", "present"}));
    Probe& p = *rig.engine->scene()->find("P")->get<Probe>();
    EXPECT_EQ(p.calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(p.count, 2);
    EXPECT_FLOAT_EQ(rig.engine->clock().realTime(), 0.2f);
}

TEST(BackendContract, TheLoopStopsOrStandsStillAsTheBackendAndTheGameSay) {
    struct Case {
        const char* what;
        bool away, closed, quit_before;
        bool goes_on;
        // Checked three ways: the Probe's count, the frames presented, and real time at 0.1 s
        // each, so 1 means 0.1 s and 0 means the clock never moved.
        int frames_run;
    };
    const Case cases[] = {
        {"in front", false, false, false, true, 1},
        {"in the background: no frame, no time", true, false, false, true, 0},
        {"the player closed the app", false, true, false, false, 0},
        {"the game asked to quit before", false, false, true, false, 0},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.load(kButtonScene);
        rig.backend.away = c.away;
        rig.backend.open = !c.closed;
        if (c.quit_before) rig.engine->quit();
        EXPECT_EQ(engine::stepFrame(*rig.engine, rig.backend), c.goes_on) << c.what;
        EXPECT_EQ(rig.engine->scene()->find("P")->get<Probe>()->count, c.frames_run) << c.what;
        EXPECT_EQ(rig.backend.presented, c.frames_run) << c.what;
        EXPECT_FLOAT_EQ(rig.engine->clock().realTime(), 0.1f * static_cast<float>(c.frames_run)) << c.what;
    }
}

TEST(BackendContract, TheFrameThatQuitsIsShownAndEndsTheLoop) {
    Rig rig;
    rig.load(kButtonScene);
    // Quits from inside the pump, when the turn has already begun. Unlike a quit before the turn,
    // which runs no frame, this one still presents its frame before stepFrame returns false.
    rig.backend.events = [](engine::Engine& e) { e.quit(); };
    EXPECT_FALSE(engine::stepFrame(*rig.engine, rig.backend));
    EXPECT_EQ(rig.backend.presented, 1);
}

TEST(BackendContract, TheBackendHearsOfEachSceneSwapWhileTheOutgoingSceneIsCurrent) {
    Rig rig;
    std::vector<const engine::Scene*> current_at_swap;
    // Set before the first load, so that load is recorded too, with nullptr as no scene was
    // current yet.
    rig.backend.swapped = [&] { current_at_swap.push_back(rig.engine->scene()); };
    rig.load(kButtonScene);
    // Kept only to compare addresses; it must not be dereferenced once the second load has
    // replaced the scene.
    const engine::Scene* first = rig.engine->scene();
    rig.load(kButtonScene);
    EXPECT_EQ(current_at_swap, (std::vector<const engine::Scene*>{nullptr, first}));
}
