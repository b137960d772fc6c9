// Visible cues (platform/cues.h): the same shape at any frame rate, an exact end on the rest,
// standing still with game time, and yielding to whoever else moves or recolours the object.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/cues.h"

using engine::CueKind;
using engine::Vec2;
using testing_support::TestEngine;

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Group", "pos": [100, 0]},
  {"name": "Thing", "parent": "Group", "pos": [400, 300], "size": [100, 100],
   "components": {"ImageWidget": {"colour": [0.5, 1, 1, 0.8]}}},
  {"name": "Hidden", "active": false, "pos": [10, 10], "components": {"ImageWidget": {}}}
]})";

struct Sample {
    Vec2 pos;
    engine::Colour colour;
};

// Plays `kind` on Thing at `fps` and samples it at the given game times.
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
        out.push_back({o.localPosition(), o.get<engine::ImageWidget>()->colour});
    }
    return out;
}

}  // namespace

TEST(Cues, EachKindPlaysTheSameAtThirtyAndTwoHundredFortyFramesAndEndsOnItsRest) {
    const std::vector<double> times = {0.1, 1.0 / 6.0, 0.2, 0.3, 1.0};
    const Vec2 rest{400, 300};
    for (CueKind kind : {CueKind::Shake, CueKind::Flash, CueKind::SlideHome}) {
        SCOPED_TRACE(engine::cueShape(kind).name);
        const auto slow = play(kind, 30, times, {900, 700});
        const auto fast = play(kind, 240, times, {900, 700});
        for (std::size_t i = 0; i < times.size(); ++i) {
            EXPECT_NEAR(slow[i].pos.x, fast[i].pos.x, 1e-3) << times[i];
            EXPECT_NEAR(slow[i].pos.y, fast[i].pos.y, 1e-3) << times[i];
            EXPECT_EQ(slow[i].colour, fast[i].colour) << times[i];
        }
        // Well past its end every cue has left the object exactly at rest, alpha untouched.
        EXPECT_EQ(slow.back().pos, rest);
        EXPECT_EQ(slow.back().colour, (engine::Colour{0.5f, 1, 1, 0.8f}));
    }
}

TEST(Cues, ShapesShowWhatThePlayerShouldSee) {
    // The shake swings both ways; the flash is red while on and keeps the alpha; the slide
    // starts at the point given (Thing's parent is 100 px to the right) and slows into place.
    const auto shake = play(CueKind::Shake, 60, {0.03, 0.09});
    EXPECT_GT(shake[0].pos.x, 405.0f);
    EXPECT_LT(shake[1].pos.x, 395.0f);
    EXPECT_EQ(shake[0].pos.y, 300.0f);

    const auto flash = play(CueKind::Flash, 60, {0.05, 0.17, 0.25});
    EXPECT_LT(flash[0].colour.g, 0.5f);
    EXPECT_EQ(flash[1].colour, (engine::Colour{0.5f, 1, 1, 0.8f}));
    EXPECT_LT(flash[2].colour.b, 0.5f);
    EXPECT_FLOAT_EQ(flash[2].colour.a, 0.8f);

    // Where the code that started it put the object until the cues' step, then near the start.
    auto slide = play(CueKind::SlideHome, 60, {0.0, 1.0 / 60, 0.05, 0.2}, {900, 700});
    EXPECT_EQ(slide[0].pos, (Vec2{400, 300}));
    slide.erase(slide.begin());
    EXPECT_GT(slide[0].pos.x, 400.0f + 0.75f * 400.0f);  // local: 900 less the parent's 100
    EXPECT_GT(slide[0].pos.y, 300.0f + 0.75f * 400.0f);
    // Far more than a fifth of the way in the first fifth of the time; nearly home by 0.2 s.
    EXPECT_LT(slide[1].pos.x, 800.0f - 0.4f * 400.0f);
    EXPECT_LT(slide[2].pos.x, 405.0f);
}

TEST(Cues, StandStillWithGameTime) {
    TestEngine t;
    t.load(kScene);
    t.frames(1);
    engine::SceneObject& o = t.obj("Thing");
    t.engine->cue(o, CueKind::Shake);
    t.frames(3);
    const Vec2 held = o.localPosition();
    t.engine->clock().setTimeScale(0.0f);
    t.frames(120);
    EXPECT_EQ(o.localPosition(), held);
    EXPECT_EQ(t.engine->scene()->cues().running(), 1u);
    t.engine->clock().setTimeScale(1.0f);
    t.frames(60);
    EXPECT_EQ(o.localPosition(), (Vec2{400, 300}));
    EXPECT_EQ(t.engine->scene()->cues().running(), 0u);
}

TEST(Cues, YieldToOthersAndNeverDrift) {
    TestEngine t;
    t.load(kScene);
    t.frames(1);
    engine::SceneObject& o = t.obj("Thing");
    auto& img = *o.get<engine::ImageWidget>();
    auto& cues = t.engine->scene()->cues();

    // Someone else moves and recolours the object mid-cue: the cues end and leave it there.
    t.engine->cue(o, CueKind::Shake);
    t.engine->cue(o, CueKind::Flash);
    t.frames(2);
    o.setLocalPosition({50, 60});
    img.colour = engine::Colour::white();
    t.frames(1);
    EXPECT_EQ(cues.running(), 0u);
    EXPECT_EQ(o.localPosition(), (Vec2{50, 60}));
    EXPECT_EQ(img.colour, engine::Colour::white());

    // Shakes started again and again mid-swing end where the first began.
    for (int i = 0; i < 5; ++i) {
        t.engine->cue(o, CueKind::Shake);
        t.frames(4);
    }
    EXPECT_EQ(cues.running(), 1u);
    t.frames(60);
    EXPECT_EQ(o.localPosition(), (Vec2{50, 60}));

    // A hidden object shows no cue; a destroyed one is forgotten.
    t.engine->cue(t.obj("Hidden"), CueKind::Shake);
    EXPECT_EQ(cues.running(), 0u);
    t.engine->cue(o, CueKind::Flash);
    t.engine->scene()->destroy(&t.obj("Group"));
    EXPECT_EQ(cues.running(), 0u);
    t.frames(2);
}
