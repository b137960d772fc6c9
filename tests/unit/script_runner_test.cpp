// The walkthrough-script runner: statuses, messages and the frame rate.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "probe.h"
#include "script/script.h"

using testing_support::Probe;
using testing_support::probeRegistry;
using testing_support::TestEngine;

namespace {

// A button under a raycast-blocking panel's corner, a draggable tile and a non-interactable
// button. Draw order is file order: later objects are on top.
const char* kScene = R"({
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
        TestEngine t(probeRegistry());
        t.load(kScene);
        const script::ScriptResult r = script::runScriptText(*t.engine, c.script, "s.txt", 60.0f);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.message;
        EXPECT_EQ(r.message, c.message) << c.what;
    }
}

TEST(ScriptRunner, WaitRunsFramesAtTheFrameRate) {
    TestEngine t(probeRegistry());
    t.load(kScene);
    const double before = t.engine->clock().time();
    ASSERT_EQ(script::runScriptText(*t.engine, "wait 2\n", "w.txt", 30.0f).status, 0);
    EXPECT_NEAR(t.engine->clock().time() - before, 2.0, 1e-4);
    EXPECT_EQ(t.obj("Canvas").get<Probe>()->count, 60);
}
