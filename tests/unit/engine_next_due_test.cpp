// How long the engine can go without a frame: what keeps it due now, what falls due later (in
// game time at the time scale), and nothing at all while game time stands still.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine_test_support.h"

using testing_support::Probe;
using testing_support::TestEngine;

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

const char* kScene = R"({"objects": [
  {"name": "P", "components": {"Probe": {}}},
  {"name": "Img", "size": [10, 10], "components": {"ImageWidget": {}}},
  {"name": "Anim", "components": {"AnimationPlayer": {"clips": {"Spin": {"length": 1,
     "tracks": [{"property": "rotation", "keys": [[0, 0], [1, 90]]}]}}}}},
  {"name": "Fx", "active": false, "components": {"ParticleEffect": {"sprite": "Glow"}}},
  {"name": "Empty_Fx", "active": false, "components": {"ParticleEffect": {"sprite": "Glow", "count": 0}}},
  {"name": "Flicker", "size": [10, 10], "components": {"ImageWidget": {"sprite": "A"},
     "AnimationPlayer": {"clips": {"Step": {"length": 0.75, "loop": true, "tracks": [
       {"property": "sprite", "keys": [[0, "A"], [0.25, "B"], [0.5, "C"]]},
       {"property": "scale", "keys": [[0, 1], [0.25, 1], [0.25, 1.1], [0.5, 1.1], [0.5, 1], [0.75, 1]]}]},
       "Ease": {"length": 1, "tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 1], [1, 2]]}],
                "events": [{"time": 0.2, "run": ["Probe.a"]}]}}}}}]})";

struct Rig : TestEngine {
    Probe* probe = nullptr;
    Rig() {
        load(kScene);
        frames(1);  // started: nothing due
        probe = engine->scene()->find("P")->get<Probe>();
    }
    double due(double gather = 0.0) { return engine->nextDue(gather); }
};

}  // namespace

TEST(EngineNextDue, IdleSceneWaitsForInputAlone) {
    Rig r;
    EXPECT_EQ(r.due(), kNever);
    r.engine->pointerMove({5, 5});
    EXPECT_EQ(r.due(), 0.0);
    r.frames(1);
    EXPECT_EQ(r.due(), kNever);
    r.engine->key("Escape");
    EXPECT_EQ(r.due(), 0.0);
}

TEST(EngineNextDue, RunningEffectsAreDueEveryFrame) {
    struct Case {
        const char* what;
        void (*start)(Rig&);
    };
    const Case cases[] = {
        {"a fade", [](Rig& r) {
             r.engine->fade(*r.engine->scene()->find("Img")->get<engine::ImageWidget>(), 0.0f, 1.0f, false);
         }},
        {"an animation", [](Rig& r) { r.engine->scene()->find("Anim")->get<engine::AnimationPlayer>()->Play("Spin"); }},
        {"a particle effect", [](Rig& r) { r.engine->scene()->find("Fx")->setActive(true); }},
    };
    for (const Case& c : cases) {
        Rig r;
        c.start(r);
        EXPECT_EQ(r.due(), 0.0) << c.what;
        r.frames(120);  // the fade and the clip end; the effect goes on
        if (std::string(c.what) == "a particle effect") EXPECT_EQ(r.due(), 0.0) << c.what;
        else EXPECT_EQ(r.due(), kNever) << c.what;
    }
}

TEST(EngineNextDue, ParticleEffectsThatDrawNothingOrStandStillAreNotDue) {
    Rig r;
    r.engine->scene()->find("Empty_Fx")->setActive(true);
    r.frames(1);  // started
    EXPECT_EQ(r.due(), kNever);
    r.engine->scene()->find("Fx")->setActive(true);
    r.frames(1);
    EXPECT_EQ(r.due(), 0.0);
    // Paused: the effect moves with game time, which stands still.
    r.engine->clock().setTimeScale(0.0f);
    EXPECT_EQ(r.due(), kNever);
}

// A clip that holds or steps between keys is due at its next key, event, wrap or end; one that
// moves between two different values is due every frame.
TEST(EngineNextDue, ClipsAreDueWhenWhatTheyApplyNextChanges) {
    Rig r;
    auto* flicker = r.engine->scene()->find("Flicker")->get<engine::AnimationPlayer>();
    flicker->Play("Step");
    const double f = 1.0 / 60.0;
    struct Step {
        int frames;  // run before the look
        double due;  // real seconds
    };
    // 0.25 (the first change), after 10 frames 0.25 - 10/60, after 15 the next key at 0.5, after
    // 50 (wrapped at 0.75 s) the key at 0.25 of the next loop.
    const Step steps[] = {{0, 0.25}, {10, 0.25 - 10 * f}, {5, 0.5 - 15 * f}, {35, 1.0 - 50 * f}};
    for (const Step& s : steps) {
        r.frames(s.frames);
        EXPECT_NEAR(r.due(), s.due, 1e-4) << "after " << s.frames << " more frames";
    }
    // At half speed, twice as long.
    r.engine->clock().setTimeScale(0.5f);
    EXPECT_NEAR(r.due(), 2 * (1.0 - 50 * f), 2e-4);
    r.engine->clock().setTimeScale(0.0f);
    EXPECT_EQ(r.due(), kNever);
    r.engine->clock().setTimeScale(1.0f);
    // Ease: an event at 0.2, a hold to 0.5, then a move every frame to the end.
    flicker->Play("Ease");
    EXPECT_NEAR(r.due(), 0.2, 1e-4);
    r.frames(13);
    EXPECT_NEAR(r.due(), 0.5 - 13 * f, 1e-4);
    r.frames(18);
    EXPECT_EQ(r.due(), 0.0);
    r.frames(30);
    EXPECT_EQ(r.due(), kNever);
    EXPECT_EQ(r.probe->calls.size(), 1u);
}

TEST(EngineNextDue, DeferredCallsAndWakeUpsFallDueAtTheTimeScale) {
    Rig r;
    r.engine->schedule(*r.probe, "a", 2.0f);
    EXPECT_NEAR(r.due(), 2.0, 1e-6);
    r.engine->wakeAt(r.engine->clock().time() + 0.5);
    EXPECT_NEAR(r.due(), 0.5, 1e-6);
    // A wake-up holds for one frame only.
    r.frames(1);
    EXPECT_NEAR(r.due(), 2.0 - 1.0 / 60.0, 1e-5);
    r.engine->clock().setTimeScale(0.5f);
    EXPECT_NEAR(r.due(), 2.0 * (2.0 - 1.0 / 60.0), 1e-5);
    // Game time standing still: nothing falls due however long the wait.
    r.engine->clock().setTimeScale(0.0f);
    EXPECT_EQ(r.due(), kNever);
    r.engine->clock().setTimeScale(1.0f);
    r.frames(200);
    EXPECT_EQ(r.probe->calls.size(), 1u);
    EXPECT_EQ(r.due(), kNever);
}

// A window gathers what falls due soon after the first due event into one frame: the calls the
// room schedules every frame three seconds ahead land a millisecond after the torches' step
// that scheduled them, and would each wake a frame of their own.
TEST(EngineNextDue, WhatFallsDueSoonAfterIsGatheredIntoOneFrame) {
    Rig r;
    r.engine->schedule(*r.probe, "a", 2.0f);
    r.engine->schedule(*r.probe, "b", 2.004f);
    r.engine->schedule(*r.probe, "c", 2.05f);
    struct Case {
        double gather, due;
    } cases[] = {{0.0, 2.0}, {0.01, 2.004}, {0.001, 2.0}, {0.1, 2.05}};
    for (const Case& c : cases) EXPECT_NEAR(r.due(c.gather), c.due, 1e-5) << "gathering " << c.gather;
    // A clip's step and the clock's wake-up are gathered the same way, at the time scale.
    auto* flicker = r.engine->scene()->find("Flicker")->get<engine::AnimationPlayer>();
    flicker->Play("Step");
    r.engine->wakeAt(r.engine->clock().time() + 0.253);
    EXPECT_NEAR(r.due(0.01), 0.253, 1e-5);
    r.engine->clock().setTimeScale(0.5f);
    EXPECT_NEAR(r.due(0.01), 0.506, 1e-4) << "0.25 and 0.253 of game time; 5 ms of it gathered";
    // Nothing is gathered onto a frame that is due at once.
    r.engine->clock().setTimeScale(1.0f);
    flicker->Play("Ease");
    r.frames(31);
    EXPECT_EQ(r.due(0.01), 0.0);
}

// The pause menu: game time stands still, and so does everything that moves in it; only what
// runs in real time (a toast's fade) keeps frames coming.
TEST(EngineNextDue, WhileGameTimeStandsStillOnlyRealTimeIsDue) {
    Rig r;
    r.engine->scene()->find("Anim")->get<engine::AnimationPlayer>()->Play("Spin");
    r.engine->scene()->find("Fx")->setActive(true);
    auto& img = *r.engine->scene()->find("Img")->get<engine::ImageWidget>();
    r.engine->fade(img, 0.0f, 10.0f, false);
    r.frames(1);  // all started
    EXPECT_EQ(r.due(), 0.0);
    r.engine->clock().setTimeScale(0.0f);
    EXPECT_EQ(r.due(), kNever) << "a game-time fade, an animation and particles wait with the clock";
    r.engine->fade(img, 1.0f, 1.0f, true);
    EXPECT_EQ(r.due(), 0.0) << "a real-time fade goes on";
    r.frames(90);
    EXPECT_EQ(r.due(), kNever);
    r.engine->clock().setTimeScale(1.0f);
    EXPECT_EQ(r.due(), 0.0);
}
