// Pointer dispatch: clicks, taps, drags, blockers, hover and the advert layer.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "pointer_scene.h"
#include "probe.h"

using engine::Vec2;
using testing_support::Probe;
using testing_support::probeRegistry;
using testing_support::kPointerScene;
using testing_support::TestEngine;

namespace {

// Scenes used with this helper need an object named Canvas that carries a Probe. The reference
// points into the loaded scene and is good only as long as that scene is.
Probe& probe(TestEngine& t) { return *t.obj("Canvas").get<Probe>(); }

}  // namespace

TEST(PointerDispatch, ClicksTapsDragsAndBlockers) {
    TestEngine t(probeRegistry());
    t.load(kPointerScene);
    Probe& p = probe(t);
    t.click({200, 200});  // the button: both bindings run
    EXPECT_EQ(p.calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(t.log.lines().back(), "probe hello");
    p.calls.clear();
    t.click({245, 245});  // the corner under the panel: the panel takes it
    t.click({800, 200});  // not interactable: taken, nothing runs
    t.click({1000, 200}); // inactive: not there at all
    EXPECT_TRUE(p.calls.empty());
    t.click({600, 600});  // a press released in place is a tap
    EXPECT_EQ(p.calls, (std::vector<std::string>{"b"}));
    p.calls.clear();
    // A small wobble stays a tap; beyond the threshold it is a drag with its end.
    t.engine->pointerDown({600, 600});
    // This move is 5 units long (4 across, 3 down) and the one in the next gesture 20, so the drag
    // threshold has to lie between the two.
    t.engine->pointerMove({604, 603});
    t.engine->pointerUp({604, 603});
    t.frames(1);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"b"}));
    p.calls.clear();
    t.engine->pointerDown({600, 600});
    t.engine->pointerMove({620, 600});
    t.engine->pointerMove({700, 650});
    // Each of the two moves ran the drag binding "c"; the release adds the drop, "int:9", and no
    // tap "b".
    t.engine->pointerUp({700, 650});
    t.frames(1);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"c", "c", "int:9"}));
}

TEST(PointerDispatch, ReleaseElsewhereIsNoClick) {
    TestEngine t(probeRegistry());
    t.load(kPointerScene);
    t.engine->pointerDown({200, 200});
    // No move is sent in between, so the release must be judged by its own position and not by
    // where the pointer was last seen.
    t.engine->pointerUp({900, 900});
    t.frames(1);
    EXPECT_TRUE(probe(t).calls.empty());
}

TEST(PointerDispatch, EnterOverExitAndDownFollowThePointer) {
    TestEngine t(probeRegistry());
    t.load(R"({"objects": [
      {"name": "Room", "pos": [500, 500], "size": [400, 400],
       "components": {"Probe": {},
                      "EventTrigger": {"enter": ["Probe.a"], "over": ["Probe.b"], "exit": ["Probe.c"],
                                       "down": [{"op": "Probe.withInt", "arg": 1}]}}},
      {"name": "Child", "parent": "Room", "size": [50, 50], "components": {"ButtonWidget": {}}}
    ]})");
    Probe& p = *t.obj("Room").get<Probe>();
    // Positions are centres: the Room covers 300 to 700 both ways, so this point lies outside it.
    t.engine->pointerMove({100, 100});
    t.frames(2);
    EXPECT_TRUE(p.calls.empty());
    t.engine->pointerMove({500, 500});  // over the child: its parent hears it too
    // Enter runs once and over once per frame, which makes one "a" and three "b" for three frames.
    t.frames(3);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"a", "b", "b", "b"}));
    p.calls.clear();
    t.engine->pointerDown({500, 500});
    t.engine->pointerUp({500, 500});
    // Sent before any frame has run since the press, so over gets no further turn: the calls hold
    // no "b". The second frame shows that exit is not repeated.
    t.engine->pointerLeave();
    t.frames(2);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"int:1", "c"}));
}

TEST(PointerDispatch, ABindingThatEndsTheGestureEndsTheWalkThatRanIt) {
    // Each binding opens something over the scene (the exit warning does), which cancels the
    // gesture under the walk that called it: the walk stops, and nothing it held is used.
    struct Case {
        const char* what;
        const char* objects;
        std::vector<const char*> steps;  // "move", "down", "drag": at the centre or beside it
        // In the first case the inner over cancels, and the cancel runs both exits, inner then
        // outer; had the walk gone on, the outer over would add a second "cancel". In the second
        // each exit runs once, though the first cancels while the objects are being left. In the
        // third the cancel ends the drag with its drop, "b", and the drag binding "a" never runs.
        std::vector<std::string> calls;
    } cases[] = {
        {"over, on two nested objects",
         R"({"name": "Outer", "pos": [500, 500], "size": [400, 400],
             "components": {"EventTrigger": {"over": ["Probe.cancelPointer"], "exit": ["Probe.a"]}}},
            {"name": "Inner", "parent": "Outer", "size": [100, 100],
             "components": {"EventTrigger": {"over": ["Probe.cancelPointer"], "exit": ["Probe.b"]}}})",
         {"move"},
         {"cancel", "b", "a"}},
        {"exit, on two nested objects left together",
         R"({"name": "Outer", "pos": [500, 500], "size": [400, 400],
             "components": {"EventTrigger": {"exit": ["Probe.cancelPointer"]}}},
            {"name": "Inner", "parent": "Outer", "size": [100, 100],
             "components": {"EventTrigger": {"exit": ["Probe.cancelPointer"]}}})",
         {"move", "away"},
         {"cancel", "cancel"}},
        {"a slider's changed, while it is dragged",
         R"({"name": "Slider", "pos": [500, 500], "size": [400, 60],
             "components": {"SliderWidget": {"minValue": 0, "maxValue": 1, "value": 0.5,
                                             "changed": ["Probe.cancelPointer"]},
                            "EventTrigger": {"drag": ["Probe.a"], "drop": ["Probe.b"]}}})",
         {"down", "drag"},
         {"cancel", "b"}},
    };
    for (const Case& c : cases) {
        TestEngine t(probeRegistry());
        // The Canvas only carries the Probe. At one unit in the corner it is out of the way of
        // every position used in the steps.
        t.load(std::string(R"({"objects": [{"name": "Canvas", "pos": [0, 0], "size": [1, 1],
                                              "components": {"Probe": {}}}, )") +
               c.objects + "]}");
        // Copying each step into a std::string makes the comparisons below compare text; on the
        // const char* itself they would compare addresses.
        for (const std::string step : c.steps) {
            if (step == "move") t.engine->pointerMove({500, 500});
            if (step == "away") t.engine->pointerMove({1500, 900});
            if (step == "down") t.engine->pointerDown({500, 500});
            // 60 units to the right is still on the slider, which reaches from 300 to 700.
            if (step == "drag") t.engine->pointerMove({560, 500});
            // The second frame gives a binding that wrongly fires again the chance to show up as
            // an extra call.
            t.frames(2);
        }
        EXPECT_EQ(probe(t).calls, c.calls) << c.what;
    }
}

namespace {

// A service whose full-screen advert takes every press and closes on Back.
class CoveringAds final : public engine::AdService {
public:
    bool covering = false;
    int clicks = 0, backs = 0;
    std::shared_ptr<engine::Advert> createBanner(const std::string&, engine::AdSize, engine::BannerPosition) override { return nullptr; }
    std::shared_ptr<engine::Advert> createInterstitial(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Advert> createRewarded(const std::string&) override { return nullptr; }
    void pump(double) override {}
    bool fullScreenShowing() const override { return covering; }
    bool click(Vec2) override {
        // Only presses taken while covering are counted, so clicks is the number the scene was
        // denied.
        if (!covering) return false;
        ++clicks;
        return true;
    }
    bool back() override {
        ++backs;
        // From here on click() refuses, which lets the next press through to the scene.
        covering = false;
        return true;
    }
};

}  // namespace

TEST(PointerDispatch, AFullScreenAdvertTakesPressesAndBackClosesIt) {
    engine::Log log;
    log.setEcho(false);
    // Services holds plain pointers to the log and the service, so both are declared before the
    // engine and outlive it.
    CoveringAds ads;
    engine::Services s;
    s.log = &log;
    s.ads = &ads;
    engine::Engine e(probeRegistry(), s, {});
    auto r = engine::SceneLoader::loadText(kPointerScene, "p.json", probeRegistry());
    e.setScene(std::move(r.scene));
    // Looked up through the engine, which has owned the scene since the line above.
    Probe& p = *e.scene()->find("Canvas")->get<Probe>();
    ads.covering = true;
    const double before = e.clock().time();
    for (int i = 0; i < 2; ++i) {
        e.pointerDown({200, 200});
        e.frame(1.0f / 60.0f);
        e.pointerUp({200, 200});
        e.frame(1.0f / 60.0f);
    }
    EXPECT_TRUE(p.calls.empty());
    // Two presses and two releases count as two: only the press is offered to the service.
    EXPECT_EQ(ads.clicks, 2);
    EXPECT_GT(e.clock().time(), before);  // game time runs on behind the advert
    e.key("Escape");
    e.frame(1.0f / 60.0f);
    EXPECT_EQ(ads.backs, 1);
    // The same spot as before, now with the advert closed, reaches the button.
    e.pointerDown({200, 200});
    e.frame(1.0f / 60.0f);
    e.pointerUp({200, 200});
    e.frame(1.0f / 60.0f);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"a"}));
}

// The hit rule where touch squares meet: a chest under a small panel standing over its top
// edge, two small studs side by side, a small button on a blocking panel, a small button under
// that panel, and a lone small button. Later objects are on top.
constexpr const char* kTouchScene = R"({
  "objects": [
    {"name": "Canvas", "components": {"Probe": {}}},
    {"name": "Chest", "pos": [400, 400], "size": [300, 200], "components": {"ButtonWidget": {}}},
    {"name": "Plaque", "pos": [400, 280], "size": [40, 40], "components": {"ButtonWidget": {}}},
    {"name": "Stud_A", "pos": [1000, 400], "size": [20, 20], "components": {"ButtonWidget": {}}},
    {"name": "Stud_B", "pos": [1060, 400], "size": [20, 20], "components": {"EventTrigger": {"tap": ["Probe.b"]}}},
    {"name": "Under", "pos": [1650, 500], "size": [20, 20], "components": {"ButtonWidget": {}}},
    {"name": "Cover", "pos": [1500, 500], "size": [400, 400], "components": {"ImageWidget": {"raycast": true}}},
    {"name": "On_Cover", "pos": [1500, 500], "size": [20, 20], "components": {"ButtonWidget": {}}},
    {"name": "Label", "parent": "On_Cover", "pos": [0, 0], "size": [20, 20],
     "components": {"ImageWidget": {"raycast": true}}},
    {"name": "Lone", "pos": [200, 800], "size": [20, 20], "components": {"ButtonWidget": {}}}
  ]
})";

TEST(PointerDispatch, AnObjectsOwnRectangleBeatsTouchSquaresAndTheNearerCentreWinsBetweenThem) {
    TestEngine t(probeRegistry());
    t.load(kTouchScene);
    struct Case {
        Vec2 at;
        // The full side of the touch square around an object's centre, not its half: 48 reaches 24
        // units each way, so Lone at x 200 is hit from 220 but not from 240.
        float side;
        const char* hit;  // "" for nothing
        const char* why;
    };
    // Rectangles come before squares: (400,320) is in the Chest's rectangle (y 300 to 500) and
    // only in the Plaque's square (230 to 330), so the Chest wins. Between the studs at x 1000 and
    // 1060 distance decides: 1020 is 20 from A and 40 from B, 1045 is 45 and 15, and 1030 is 30
    // from both, where the later object wins.
    const Case cases[] = {
        {{400, 320}, 100, "Chest", "the chest's own rectangle, inside the plaque's square on top of it"},
        {{400, 290}, 100, "Plaque", "the plaque's own rectangle"},
        {{400, 240}, 100, "Plaque", "the plaque's square, over nothing else"},
        {{1020, 400}, 100, "Stud_A", "both squares: the nearer centre, though the other is on top"},
        {{1045, 400}, 100, "Stud_B", "both squares: the nearer centre"},
        {{1030, 400}, 100, "Stud_B", "both squares, equally near: the topmost"},
        {{1540, 500}, 100, "On_Cover", "a square on a blocker reaches over the blocker"},
        {{1500, 500}, 100, "Label", "a button's picture is the button"},
        {{1650, 500}, 100, "Cover", "what lies under a blocker is covered, its square too"},
        {{240, 800}, 100, "Lone", "a small button's square"},
        {{240, 800}, 48, "", "a smaller square set for the display"},
        {{220, 800}, 48, "Lone", "inside the smaller square"},
        {{205, 800}, 0, "Lone", "no square at all: the rectangle alone"},
    };
    for (const Case& c : cases) {
        // The hit test is called on its own, with no gesture in progress, and returns the object
        // struck, which may be a child: over the button's picture that is Label, not On_Cover. A
        // null result is compared as the empty name.
        const engine::SceneObject* got = engine::PointerDispatch::hit(*t.engine->scene(), c.at, c.side);
        EXPECT_EQ(got ? got->name() : "", c.hit) << c.why << " (" << c.at.x << "," << c.at.y << ")";
    }
    // The engine's dispatch uses the square the display set.
    t.engine->setMinTarget(48);
    t.click({1100, 400});
    EXPECT_TRUE(probe(t).calls.empty());
    t.engine->setMinTarget(100);
    t.click({1100, 400});
    EXPECT_EQ(probe(t).calls, (std::vector<std::string>{"b"}));
}
