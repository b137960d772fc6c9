// Presentation on top of the scene (platform/cues.h): the cues' shapes the same at any frame
// rate and standing still with game time, the held looks, and, through all of it, the scene's
// own positions, scales and colours left exactly as the game set them.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/cues.h"

using engine::CueKind;
using engine::LookKind;
using engine::Vec2;
using testing_support::TestEngine;

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Group", "pos": [100, 0]},
  {"name": "Thing", "parent": "Group", "pos": [400, 300], "size": [100, 100],
   "components": {"ImageWidget": {"colour": [0.5, 1, 1, 0.8]}}},
  {"name": "Face", "parent": "Thing", "pos": [20, 0], "size": [50, 50], "components": {"ImageWidget": {}}},
  {"name": "Hidden", "active": false, "pos": [10, 10], "components": {"ImageWidget": {}}}
]})";

constexpr engine::Colour kThingColour{0.5f, 1, 1, 0.8f};
constexpr Vec2 kRest{500, 300};  // Thing's world position: its parent is 100 px to the right

struct Sample {
    Vec2 pos;  // world, as drawn
    engine::Colour colour;
};

Sample drawn(const engine::Cues& cues, const engine::SceneObject& o) {
    return {cues.drawnTransform(o).apply({0, 0}), cues.drawnColour(o, o.get<engine::ImageWidget>()->colour)};
}

// Plays `kind` on Thing at `fps` and samples it as drawn at the given game times. The scene's
// own values never move.
std::vector<Sample> play(CueKind kind, int fps, const std::vector<double>& times, Vec2 from = {}) {
    TestEngine t;
    t.load(kScene);
    t.frames(1, 1.0f / fps);
    engine::SceneObject& o = t.obj("Thing");
    t.engine->cue(o, kind, from);
    const double start = t.engine->clock().time();
    std::vector<Sample> out;
    for (double at : times) {
        while (t.engine->clock().time() - start < at - 1e-6) t.frames(1, 1.0f / fps);
        out.push_back(drawn(t.engine->scene()->cues(), o));
        EXPECT_EQ(o.localPosition(), (Vec2{400, 300}));
        EXPECT_EQ(o.get<engine::ImageWidget>()->colour, kThingColour);
    }
    return out;
}

}  // namespace

TEST(Cues, EachKindPlaysTheSameAtThirtyAndTwoHundredFortyFramesAndEndsOnItsRest) {
    const std::vector<double> times = {0.1, 1.0 / 6.0, 0.2, 0.3, 1.0};
    for (CueKind kind : {CueKind::Shake, CueKind::Flash, CueKind::SlideHome}) {
        SCOPED_TRACE(engine::cueShape(kind).name);
        const auto slow = play(kind, 30, times, {900, 700});
        const auto fast = play(kind, 240, times, {900, 700});
        for (std::size_t i = 0; i < times.size(); ++i) {
            EXPECT_NEAR(slow[i].pos.x, fast[i].pos.x, 1e-3) << times[i];
            EXPECT_NEAR(slow[i].pos.y, fast[i].pos.y, 1e-3) << times[i];
            EXPECT_EQ(slow[i].colour, fast[i].colour) << times[i];
        }
        // Well past its end every cue adds nothing: drawn exactly as the object is.
        EXPECT_EQ(slow.back().pos, kRest);
        EXPECT_EQ(slow.back().colour, kThingColour);
    }
}

TEST(Cues, ShapesShowWhatThePlayerShouldSee) {
    // The shake swings both ways; the flash is red while on and keeps the alpha; the slide
    // starts at the point given and slows into place.
    const auto shake = play(CueKind::Shake, 60, {0.03, 0.09});
    EXPECT_GT(shake[0].pos.x, kRest.x + 5);
    EXPECT_LT(shake[1].pos.x, kRest.x - 5);
    EXPECT_EQ(shake[0].pos.y, kRest.y);

    const auto flash = play(CueKind::Flash, 60, {0.05, 0.17, 0.25});
    EXPECT_LT(flash[0].colour.g, 0.5f);
    EXPECT_EQ(flash[1].colour, kThingColour);
    EXPECT_LT(flash[2].colour.b, 0.5f);
    EXPECT_FLOAT_EQ(flash[2].colour.a, 0.8f);

    // Drawn where it was let go from the start, then nearly home by 0.2 s.
    const auto slide = play(CueKind::SlideHome, 60, {0.0, 1.0 / 60, 0.05, 0.2}, {900, 700});
    EXPECT_EQ(slide[0].pos, (Vec2{900, 700}));
    EXPECT_GT(slide[1].pos.x, kRest.x + 0.75f * 400.0f);
    EXPECT_GT(slide[1].pos.y, kRest.y + 0.75f * 400.0f);
    // Far more than a fifth of the way in the first fifth of the time.
    EXPECT_LT(slide[2].pos.x, 900.0f - 0.4f * 400.0f);
    EXPECT_LT(slide[3].pos.x, kRest.x + 5);
}

TEST(Cues, StandStillWithGameTime) {
    TestEngine t;
    t.load(kScene);
    t.frames(1);
    engine::SceneObject& o = t.obj("Thing");
    const engine::Cues& cues = t.engine->scene()->cues();
    t.engine->cue(o, CueKind::Shake);
    t.frames(3);
    const Vec2 held = drawn(cues, o).pos;
    t.engine->clock().setTimeScale(0.0f);
    t.frames(120);
    EXPECT_EQ(drawn(cues, o).pos, held);
    EXPECT_EQ(cues.running(), 1u);
    t.engine->clock().setTimeScale(1.0f);
    t.frames(60);
    EXPECT_EQ(drawn(cues, o).pos, kRest);
    EXPECT_EQ(cues.running(), 0u);
}

TEST(Cues, AMoveYieldsAndHiddenOrDestroyedObjectsAreLeftOut) {
    TestEngine t;
    t.load(kScene);
    t.frames(1);
    engine::SceneObject& o = t.obj("Thing");
    engine::Cues& cues = t.engine->scene()->cues();

    // Someone else moves the object mid-shake: the shake ends, drawn where it was put at once.
    t.engine->cue(o, CueKind::Shake);
    t.engine->cue(o, CueKind::Flash);
    t.frames(2);
    o.setLocalPosition({50, 60});
    EXPECT_EQ(drawn(cues, o).pos, (Vec2{150, 60}));
    t.frames(1);
    EXPECT_FALSE(cues.running(o, CueKind::Shake));
    EXPECT_TRUE(cues.running(o, CueKind::Flash)) << "a tint does not yield to a move";

    // Shakes started again and again replace one another.
    for (int i = 0; i < 5; ++i) {
        t.engine->cue(o, CueKind::Shake);
        t.frames(4);
    }
    EXPECT_TRUE(cues.running(o, CueKind::Shake));
    t.frames(60);
    EXPECT_EQ(cues.running(), 0u);
    EXPECT_EQ(drawn(cues, o).pos, (Vec2{150, 60}));

    // A hidden object shows no cue; a destroyed one is forgotten, with its looks.
    t.engine->cue(t.obj("Hidden"), CueKind::Shake);
    EXPECT_EQ(cues.running(), 0u);
    t.engine->cue(o, CueKind::Flash);
    cues.hold(o, LookKind::DropTarget);
    t.engine->scene()->destroy(&t.obj("Group"));
    EXPECT_EQ(cues.running(), 0u);
    t.frames(2);
}

TEST(Cues, HeldLooksScaleAboutTheObjectWithItsChildrenAndTintOnlyItsOwnImage) {
    TestEngine t;
    t.load(kScene);
    t.frames(1);
    engine::SceneObject& thing = t.obj("Thing");
    const engine::SceneObject& face = t.obj("Face");
    engine::Cues& cues = t.engine->scene()->cues();
    cues.hold(thing, LookKind::Chosen);
    cues.hold(thing, LookKind::Chosen);  // held once
    const float k = engine::lookShape(LookKind::Chosen).scale;
    EXPECT_EQ(cues.drawnTransform(thing).apply({0, 0}), kRest);
    EXPECT_NEAR(cues.drawnTransform(thing).scale().x, k, 1e-6);
    // The face, 20 px right of the centre, moves out with the scale.
    EXPECT_NEAR(cues.drawnTransform(face).apply({0, 0}).x, kRest.x + 20 * k, 1e-3);
    EXPECT_EQ(cues.drawnColour(thing, engine::Colour::white()), engine::kGold);
    EXPECT_EQ(cues.drawnColour(face, engine::Colour::white()), engine::Colour::white());
    EXPECT_FALSE(cues.highlighted(thing));
    cues.hold(thing, LookKind::DropTarget);
    EXPECT_TRUE(cues.highlighted(thing));
    EXPECT_EQ(thing.localScale(), (Vec2{1, 1}));
    cues.release(thing, LookKind::Chosen);
    cues.release(thing, LookKind::DropTarget);
    EXPECT_EQ(cues.drawnTransform(face).apply({0, 0}), face.position());
    EXPECT_FALSE(cues.highlighted(thing));
}
