// The pressed look: a held button draws smaller and darker while its release can still click
// it, and is put back on release (before the click), on a drag, and on a cancel by a covering
// layer; a button that cannot click shows nothing.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/input.h"
#include "probe.h"

using engine::Vec2;
using testing_support::Probe;
using testing_support::TestEngine;

namespace {

const char* kScene = R"({"objects": [
  {"name": "P", "components": {"Probe": {}}},
  {"name": "B", "pos": [100, 100], "size": [80, 80], "scale": 2,
   "components": {"ImageWidget": {"colour": [1, 0.5, 1, 0.5]}, "ButtonWidget": {"click": ["Probe.a"]}}},
  {"name": "Off", "pos": [400, 100], "size": [80, 80],
   "components": {"ImageWidget": {}, "ButtonWidget": {"interactable": false, "click": ["Probe.a"]}}}]})";

struct Cover final : engine::InputLayer {
    bool on = false;
    bool pointer(const engine::PointerEvent&) override { return on; }
    bool key(const std::string&) override { return on; }
    bool covers() const override { return on; }
};

struct Fixture {
    TestEngine t;
    Cover cover;
    Fixture() {
        t.load(kScene);
        t.engine->pushLayer(cover);
        t.frames(1);
    }
    ~Fixture() { t.engine->removeLayer(cover); }
    engine::SceneObject& b() { return t.obj("B"); }
    engine::Colour colour() { return b().get<engine::ImageWidget>()->colour; }
    // The button's own scale and colour, which the look never changes.
    bool atRest() { return b().localScale() == Vec2{2, 2} && colour() == engine::Colour{1, 0.5f, 1, 0.5f}; }
    // What the drawing adds on top.
    const engine::Cues& cues() { return t.engine->scene()->cues(); }
    bool looksPressed() { return cues().holds(b(), engine::LookKind::Pressed); }
    std::size_t clicks() { return t.obj("P").get<Probe>()->calls.size(); }
};

}  // namespace

TEST(PressLook, AHeldButtonLooksPressedUntilReleaseDragOrCancel) {
    struct Case {
        const char* what;
        void (*end)(Fixture&);
        std::size_t clicks;
    };
    const Case cases[] = {
        {"released on it: clicks",
         [](Fixture& f) {
             f.t.engine->pointerUp({100, 100});
             f.t.frames(1);
         },
         1},
        {"moved off as a drag",
         [](Fixture& f) {
             f.t.engine->pointerMove({160, 100});
             f.t.frames(1);
             EXPECT_FALSE(f.looksPressed());
             f.t.engine->pointerUp({160, 100});
             f.t.frames(1);
         },
         0},
        {"a covering layer opens",
         [](Fixture& f) {
             f.cover.on = true;
             f.t.frames(1);
             EXPECT_FALSE(f.looksPressed());
             f.t.engine->pointerUp({100, 100});
             f.t.frames(1);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.t.engine->pointerDown({100, 100});
        f.t.frames(1);
        const float k = engine::lookShape(engine::LookKind::Pressed).scale;
        EXPECT_TRUE(f.looksPressed());
        EXPECT_NEAR(f.cues().drawnTransform(f.b()).scale().x, 2 * k, 1e-5);
        const engine::Colour drawn = f.cues().drawnColour(f.b(), f.colour());
        EXPECT_LT(drawn.r, 1.0f);
        EXPECT_FLOAT_EQ(drawn.a, 0.5f);
        EXPECT_TRUE(f.atRest()) << "the look is drawn, never set on the button";
        EXPECT_EQ(f.t.engine->pointerState().pressedButton(), &f.b());
        c.end(f);
        EXPECT_FALSE(f.looksPressed());
        EXPECT_TRUE(f.atRest());
        EXPECT_EQ(f.t.engine->pointerState().pressedButton(), nullptr);
        EXPECT_EQ(f.clicks(), c.clicks);
    }
}

TEST(PressLook, OnlyAButtonThatCanClickAndOnlyTheLooksOwnChangeIsUndone) {
    Fixture f;
    f.t.engine->pointerDown({400, 100});
    f.t.frames(1);
    EXPECT_EQ(f.t.obj("Off").localScale(), (Vec2{1, 1}));
    EXPECT_EQ(f.t.engine->pointerState().pressedButton(), nullptr);
    f.t.engine->pointerUp({400, 100});
    f.t.frames(1);

    // Something else rescales the held button: its scale stays as set, the look on top of it.
    f.t.engine->pointerDown({100, 100});
    f.t.frames(1);
    f.b().setLocalScale({3, 3});
    EXPECT_NEAR(f.cues().drawnTransform(f.b()).scale().x, 3 * engine::lookShape(engine::LookKind::Pressed).scale, 1e-5);
    f.t.engine->pointerUp({100, 100});
    f.t.frames(1);
    EXPECT_EQ(f.b().localScale(), (Vec2{3, 3}));
    EXPECT_EQ(f.colour(), (engine::Colour{1, 0.5f, 1, 0.5f}));

    // A held button destroyed is forgotten.
    f.t.engine->pointerDown({100, 100});
    f.t.frames(1);
    f.t.engine->scene()->destroy(&f.b());
    EXPECT_EQ(f.t.engine->pointerState().pressedButton(), nullptr);
    EXPECT_FALSE(f.cues().highlighted(f.t.obj("Off")));
    f.t.engine->pointerUp({100, 100});
    f.t.frames(1);
}
