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
    bool atRest() { return b().localScale() == Vec2{2, 2} && colour() == engine::Colour{1, 0.5f, 1, 0.5f}; }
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
             EXPECT_TRUE(f.atRest());
             f.t.engine->pointerUp({160, 100});
             f.t.frames(1);
         },
         0},
        {"a covering layer opens",
         [](Fixture& f) {
             f.cover.on = true;
             f.t.frames(1);
             EXPECT_TRUE(f.atRest());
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
        EXPECT_EQ(f.b().localScale(), (Vec2{2 * engine::PressLook::kScale, 2 * engine::PressLook::kScale}));
        EXPECT_LT(f.colour().r, 1.0f);
        EXPECT_FLOAT_EQ(f.colour().a, 0.5f);
        EXPECT_EQ(f.t.engine->pointerState().pressedButton(), &f.b());
        c.end(f);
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

    // Something else rescales the held button: its scale stays; the colour is put back.
    f.t.engine->pointerDown({100, 100});
    f.t.frames(1);
    f.b().setLocalScale({3, 3});
    f.t.engine->pointerUp({100, 100});
    f.t.frames(1);
    EXPECT_EQ(f.b().localScale(), (Vec2{3, 3}));
    EXPECT_EQ(f.colour(), (engine::Colour{1, 0.5f, 1, 0.5f}));

    // A held button destroyed is forgotten.
    f.t.engine->pointerDown({100, 100});
    f.t.frames(1);
    f.t.engine->scene()->destroy(&f.b());
    EXPECT_EQ(f.t.engine->pointerState().pressedButton(), nullptr);
    f.t.engine->pointerUp({100, 100});
    f.t.frames(1);
}
