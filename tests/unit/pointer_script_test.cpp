// Pointer dispatch and the walkthrough-script runner.
#include <gtest/gtest.h>

#include "backends/headless/script.h"
#include "engine_test_support.h"
#include "probe.h"

using engine::Vec2;
using testing_support::Probe;
using testing_support::probeRegistry;
using testing_support::TestEngine;

namespace {

// A button under a raycast-blocking panel's corner, a draggable tile and a non-interactable
// button. Draw order is file order: later objects are on top.
const char* kPointerScene = R"({
  "objects": [
    {"name": "Canvas", "pos": [960, 540], "size": [1920, 1080],
     "components": {"Probe": {"target": "Tile", "text": "hello"}}},
    {"name": "Button", "pos": [200, 200], "size": [100, 100],
     "components": {"ButtonWidget": {"click": ["Probe.a", "Probe.log"]}}},
    {"name": "Panel", "pos": [300, 300], "size": [120, 120],
     "components": {"ImageWidget": {"raycast": true}}},
    {"name": "Tile", "pos": [600, 600], "size": [100, 100],
     "components": {"ImageWidget": {"sprite": "Tile"},
                    "EventTrigger": {"tap": ["Probe.b"], "drag": ["Probe.c"], "drop": [{"op": "Probe.withInt", "arg": 9}]}}},
    {"name": "Off", "pos": [800, 200], "size": [100, 100],
     "components": {"ButtonWidget": {"interactable": false, "click": ["Probe.a"]}}},
    {"name": "Gone", "active": false, "pos": [1000, 200], "size": [100, 100],
     "components": {"ButtonWidget": {"click": ["Probe.a"]}}}
  ]
})";

// The bindings in kPointerScene that name Probe are recorded by the Probe on Canvas, so tests read
// results here whichever object was pressed. The scene must already be loaded, because the found
// component is dereferenced straight away.
Probe& probe(TestEngine& t) { return *t.obj("Canvas").get<Probe>(); }

}  // namespace

// One engine serves the whole sequence, and p.calls is cleared after each check that found
// entries, so an expectation speaks just for the gestures since the last clear.
TEST(PointerDispatch, ClicksTapsDragsAndBlockers) {
    TestEngine t(probeRegistry());
    t.load(kPointerScene);
    Probe& p = probe(t);
    // The binding Probe.log writes to the engine log and adds nothing to calls. That is why calls
    // holds a single "a" although two bindings ran, and why the second one is looked for in the
    // log.
    t.click({200, 200});  // the button: both bindings run
    EXPECT_EQ(p.calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(t.log.lines().back(), "probe hello");
    p.calls.clear();
    // With positions as centres, Button reaches from 150 to 250 and Panel from 240 to 360 on both
    // axes, so 245 lies in both. Panel comes later in the scene and is therefore on top; it has no
    // click of its own, so nothing is recorded.
    t.click({245, 245});  // the corner under the panel: the panel takes it
    t.click({800, 200});  // not interactable: taken, nothing runs
    t.click({1000, 200}); // inactive: not there at all
    // Checked once for the three clicks above; a stray entry from any of them would still be in
    // the list.
    EXPECT_TRUE(p.calls.empty());
    t.click({600, 600});  // a press released in place is a tap
    EXPECT_EQ(p.calls, (std::vector<std::string>{"b"}));
    p.calls.clear();
    // A small wobble stays a tap; beyond the threshold it is a drag with its end.
    t.engine->pointerDown({600, 600});
    // The move is 4 across and 3 down, a distance of 5 from the press, and must stay within the
    // tap threshold. The 20 units used further down must exceed it.
    t.engine->pointerMove({604, 603});
    t.engine->pointerUp({604, 603});
    t.frames(1);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"b"}));
    p.calls.clear();
    t.engine->pointerDown({600, 600});
    // The first move is already 20 units from the press, so it counts as a drag and records a "c";
    // the second move records another. The release runs the drop binding with its argument 9,
    // giving "int:9", and no "b" appears because a drag does not end as a tap as well.
    t.engine->pointerMove({620, 600});
    t.engine->pointerMove({700, 650});
    t.engine->pointerUp({700, 650});
    t.frames(1);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"c", "c", "int:9"}));
}

// A click needs the press and the release on the same button. The release point (900, 900) is far
// outside Button, so its bindings must stay silent even though the press landed on it.
TEST(PointerDispatch, ReleaseElsewhereIsNoClick) {
    TestEngine t(probeRegistry());
    t.load(kPointerScene);
    t.engine->pointerDown({200, 200});
    t.engine->pointerUp({900, 900});
    t.frames(1);
    EXPECT_TRUE(probe(t).calls.empty());
}

namespace {

// One script run against a freshly loaded kPointerScene. In the table, status 0 means the script
// ran through, 1 that an expectation did not hold, and 2 that a line could not be understood or
// its target, field or kind could not be found.
struct ScriptCase {
    const char* what;
    const char* script;
    int status;
    const char* message;  // the exact first line of the message, or "" for success
};

const ScriptCase kScripts[] = {
    {"unknown field", "# a comment\n\nclick Button\nexpect field Probe.calls 0\n", 2,
     "s.txt:4: unknown field 'Probe.calls'"},
    {"expectations hold",
     "click Button\nexpect log \"probe hello\"\nexpect active Button yes\nexpect active Gone no\n"
     "expect field Probe.text \"hello\"\nexpect field Probe.target Tile\n"
     "expect sprite Tile \"Tile\"\nexpect colour Tile 1 1 1 1\nexpect scale Tile 1\n"
     "expect interactable Off no\nexpect sprite Probe.target \"Tile\"\nclick op:Probe.a\n"
     "drag Tile 900,900\nexpect log \"probe hello\"\nwait 0.5\nframes 3\n",
     0, ""},
    {"log line must be new", "click Button\nexpect log \"probe hello\"\nexpect log \"probe hello\"\n", 1,
     "s.txt:3: expected log \"probe hello\", got no such line since the last match"},
    {"failed expectation", "\nexpect field Probe.flag yes\n", 1, "s.txt:2: expected Probe.flag yes, got no"},
    {"wrong text", "expect sprite Tile \"Wall\"\n", 1,
     "s.txt:1: expected sprite \"Wall\" on Tile, got \"Tile\""},
    {"unknown command", "jump Button\n", 2, "s.txt:1: unknown command 'jump'"},
    {"wrong arity", "click\n", 2, "s.txt:1: click takes 1 argument(s)"},
    {"bad wait", "wait soon\n", 2, "s.txt:1: wait needs seconds, got 'soon'"},
    {"unterminated", "expect log \"half\n", 2, "s.txt:1: unterminated text"},
    {"malformed late line fails before running", "click Button\nexpect frob x\n", 2,
     "s.txt:2: unknown expectation 'frob'"},
    {"unknown target", "click Nobody\n", 2, "s.txt:1: unknown target 'Nobody'"},
    {"op target not showing", "click op:Probe.c\n", 2, "s.txt:1: no object showing whose click runs Probe.c"},
    {"unknown kind", "expect field Gizmo.x 1\n", 2, "s.txt:1: unknown component kind 'Gizmo'"},
    {"bad flag value", "expect active Button maybe\n", 2, "s.txt:1: expected yes or no, got 'maybe'"},
};

}  // namespace

TEST(ScriptRunner, StatusesAndMessagesNameFileAndLine) {
    for (const ScriptCase& c : kScripts) {
        // Each case gets its own engine and scene, since scripts click, drag and log, and a
        // leftover log line or moved Tile would change the next result.
        TestEngine t(probeRegistry());
        t.load(kPointerScene);
        // The name "s.txt" is just a label: the text comes from memory, and the label returns as
        // the prefix of the expected messages.
        const headless::ScriptResult r = headless::runScriptText(*t.engine, c.script, "s.txt", 60.0f);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.message;
        EXPECT_EQ(r.message, c.message) << c.what;
    }
}

TEST(ScriptRunner, WaitRunsFramesAtTheFrameRate) {
    TestEngine t(probeRegistry());
    t.load(kPointerScene);
    const double before = t.engine->clock().time();
    // Stops here on failure, as the time and count below mean nothing if the script did not run to
    // its end.
    ASSERT_EQ(headless::runScriptText(*t.engine, "wait 2\n", "w.txt", 30.0f).status, 0);
    EXPECT_NEAR(t.engine->clock().time() - before, 2.0, 1e-4);
    // Two seconds at 30 frames a second make 60 frames, with one Update for each. The exact count
    // also requires that loading the scene runs no Update.
    EXPECT_EQ(probe(t).count, 60);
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
    // The Probe sits on Room in this scene, so the helper that looks on Canvas cannot be used.
    Probe& p = *t.obj("Room").get<Probe>();
    // Room covers 300 to 700 on both axes, so (100, 100) is outside it and two frames there must
    // record nothing.
    t.engine->pointerMove({100, 100});
    t.frames(2);
    EXPECT_TRUE(p.calls.empty());
    t.engine->pointerMove({500, 500});  // over the child: its parent hears it too
    // Entering is recorded once, while "over" repeats with each frame the pointer stays: one "a"
    // and three "b" for three frames.
    t.frames(3);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"a", "b", "b", "b"}));
    p.calls.clear();
    t.engine->pointerDown({500, 500});
    t.engine->pointerUp({500, 500});
    // The pointer leaves before the next frame runs, so "over" gets no further turn: the press
    // gives "int:1", leaving gives "c", and there is no "b" between them.
    t.engine->pointerLeave();
    t.frames(2);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"int:1", "c"}));
}

namespace {

// A service whose full-screen advert takes every press and closes on Back.
class CoveringAds final : public engine::AdService {
public:
    // Set by the test to put the advert up and cleared by back(); both click() and
    // fullScreenShowing() answer from it.
    bool covering = false;
    int clicks = 0, backs = 0;
    std::shared_ptr<engine::Advert> createBanner(const std::string&, engine::AdSize, engine::BannerPosition) override { return nullptr; }
    std::shared_ptr<engine::Advert> createInterstitial(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Advert> createRewarded(const std::string&) override { return nullptr; }
    void pump(double) override {}
    bool fullScreenShowing() const override { return covering; }
    // Claims a press just while the advert covers the screen, so clicks counts the presses the
    // advert took and not those meant for the scene.
    bool click(Vec2) override {
        if (!covering) return false;
        ++clicks;
        return true;
    }
    // Closes the advert and reports the key as handled. It counts each call, covering or not, so
    // backs also shows if Back is delivered more than once.
    bool back() override {
        ++backs;
        covering = false;
        return true;
    }
};

}  // namespace

TEST(PointerDispatch, AFullScreenAdvertTakesPressesAndBackClosesIt) {
    engine::Log log;
    log.setEcho(false);
    // The log and the ad service are handed to the engine by pointer through Services. They are
    // declared before it and so are destroyed after it.
    CoveringAds ads;
    engine::Services s;
    s.log = &log;
    s.ads = &ads;
    engine::Engine e(probeRegistry(), s, {});
    auto r = engine::SceneLoader::loadText(kPointerScene, "p.json", probeRegistry());
    // The scene is moved into the engine, so from here it must be reached through e.scene() and
    // not through r.
    e.setScene(std::move(r.scene));
    Probe& p = *e.scene()->find("Canvas")->get<Probe>();
    ads.covering = true;
    // Compared for exact equality after the loop: four frames run behind the advert, and not even
    // a rounding-sized step of game time may pass.
    const double before = e.clock().time();
    // Two full presses, with a frame after the press and another after the release. The expected
    // count of 2 shows that the advert is told of each press once and not again on release.
    for (int i = 0; i < 2; ++i) {
        e.pointerDown({200, 200});
        e.frame(1.0f / 60.0f);
        e.pointerUp({200, 200});
        e.frame(1.0f / 60.0f);
    }
    EXPECT_TRUE(p.calls.empty());
    EXPECT_EQ(ads.clicks, 2);
    EXPECT_EQ(e.clock().time(), before);  // game time stands still behind the advert
    // The key is queued or handled before the frame ends, so backs is read after one frame. back()
    // also clears covering, which the press below depends on.
    e.key("Escape");
    e.frame(1.0f / 60.0f);
    EXPECT_EQ(ads.backs, 1);
    // The same press and release that the advert took in the loop now reach Button, so the missing
    // entries there came from the advert and not from a wrong position.
    e.pointerDown({200, 200});
    e.frame(1.0f / 60.0f);
    e.pointerUp({200, 200});
    e.frame(1.0f / 60.0f);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"a"}));
}
