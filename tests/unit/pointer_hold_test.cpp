// What the pointer holds from one frame to the next: copies destroyed under it are let go of,
// and cancelling the gesture in progress ends it the way leaving the scene would.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "probe.h"

using engine::PointerEvent;
using engine::Vec2;
using testing_support::Probe;
using testing_support::probeRegistry;
using testing_support::TestEngine;

TEST(Spawning, CopiesThatExpireUnderThePointerAreLetGo) {
    // The pointer holds a copy three ways while its half-second lifetime ends: resting over
    // it, pressed on it and dragging it. It must forget the copy, neither touching the freed
    // object (the asan build reports that) nor firing its click, drop or exit afterwards.
    struct Case {
        const char* spawn_button;
        const char* spot;
        bool press, drag;
    };
    const Case cases[] = {
        {"SpawnHover", "HoverSpot", false, false},
        {"SpawnButton", "ButtonSpot", true, false},
        {"SpawnTile", "TileSpot", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawn_button);
        TestEngine t(probeRegistry());
        t.loadFixture("expiring_under_pointer.json");
        const std::size_t before = t.engine->scene()->objectCount();
        t.click(t.obj(c.spawn_button).position());
        ASSERT_GT(t.engine->scene()->objectCount(), before);
        const Vec2 at = t.obj(c.spot).position();
        t.engine->pointerMove(at);
        if (c.press) t.engine->pointerDown(at);
        if (c.drag) t.engine->pointerMove(at + Vec2{40, 0});
        t.frames(1);
        if (!c.press) {
            EXPECT_FLOAT_EQ(t.obj("Lamp").get<engine::ImageWidget>()->colour.a, 0.0f);
        }
        t.frames(40);
        EXPECT_EQ(t.engine->scene()->objectCount(), before);
        if (c.drag) t.engine->pointerMove(at + Vec2{80, 0});
        if (c.press) t.engine->pointerUp(at);
        t.engine->pointerMove(at + Vec2{300, 0});
        t.frames(2);
        EXPECT_EQ(t.obj("Clicks").get<engine::Draggable>()->drops, 0);
        EXPECT_FLOAT_EQ(t.obj("ExitLamp").get<engine::ImageWidget>()->colour.a, 1.0f);
        EXPECT_FALSE(t.engine->pointerState().pressed());
    }
}

namespace {

// A tile that takes drags and reports the pointer entering and leaving it, and a button.
const char* kHoldScene = R"({"objects": [
  {"name": "Canvas", "components": {"Probe": {}}},
  {"name": "Tile", "pos": [600, 600], "size": [100, 100],
   "components": {"EventTrigger": {"drag": ["Probe.c"], "drop": ["Probe.a"],
                                   "enter": [{"op": "Probe.withInt", "arg": 1}],
                                   "exit": [{"op": "Probe.withInt", "arg": 2}]}}},
  {"name": "Button", "pos": [200, 200], "size": [100, 100],
   "components": {"ButtonWidget": {"click": ["Probe.b"]}}}
]})";

}  // namespace

TEST(PointerCancel, EndsADragWithItsDropForgetsAPressAndExitsWhatIsHovered) {
    // Driven without an engine, as a layer over the scene would drive it.
    auto loaded = engine::SceneLoader::loadText(kHoldScene, "hold.json", probeRegistry());
    ASSERT_TRUE(loaded.scene);
    engine::Scene& scene = *loaded.scene;
    auto& calls = scene.find("Canvas")->get<Probe>()->calls;
    engine::PointerDispatch pointer;
    auto send = [&](PointerEvent::Type type, Vec2 p) {
        pointer.dispatch(scene, {type, p});
        pointer.hover(scene);
    };
    using T = PointerEvent::Type;

    send(T::Move, {600, 600});
    send(T::Down, {600, 600});
    send(T::Move, {630, 600});
    ASSERT_TRUE(pointer.dragging());
    pointer.cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"int:1", "c", "a", "int:2"}));
    EXPECT_FALSE(pointer.pressed());
    send(T::Up, {1000, 1000});  // the release after a cancel ends nothing
    EXPECT_EQ(calls.size(), 4u);

    calls.clear();
    send(T::Down, {200, 200});
    pointer.cancel();
    send(T::Up, {200, 200});
    EXPECT_TRUE(calls.empty());  // a press cancelled before its release is no click

    send(T::Down, {200, 200});  // the next gesture starts afresh
    send(T::Up, {200, 200});
    send(T::Move, {600, 600});
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "int:1"}));
}
