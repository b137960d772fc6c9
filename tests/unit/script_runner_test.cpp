// The walkthrough-script runner: statuses and messages, the checks made before the first line
// runs, numbers it cannot represent, bounded reads, the scene a script names, and the shipped
// scripts parsing against the shipped scenes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/kinds.h"
#include "app/settings.h"
#include "engine_test_support.h"
#include "platform/files.h"
#include "pointer_scene.h"
#include "probe.h"
#include "script/script.h"

using testing_support::Probe;
using testing_support::probeRegistry;
using testing_support::kPointerScene;
using testing_support::TestEngine;

namespace {

// A script and how it must end. Status 0 is success, 1 an expectation that did not hold or a line
// the game never reached, and 2 a script that cannot be carried out as written.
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
    // A misspelt key would press nothing and the script would go on as if it had.
    {"unknown key", "key Escape\nkey Escpe\n", 2, "s.txt:2: unknown key 'Escpe' (keys: Escape)"},
    {"keys are named exactly", "key escape\n", 2, "s.txt:1: unknown key 'escape' (keys: Escape)"},
    {"bad wait", "wait soon\n", 2, "s.txt:1: wait needs seconds, got 'soon'"},
    {"unterminated", "expect log \"half\n", 2, "s.txt:1: unterminated text"},
    {"malformed late line fails before running", "click Button\nexpect frob x\n", 2,
     "s.txt:2: unknown expectation 'frob'"},
    {"unknown target", "click Nobody\n", 2, "s.txt:1: unknown target 'Nobody'"},
    {"op target not showing", "click op:Probe.c\n", 2, "s.txt:1: no object showing whose click runs Probe.c"},
    {"unknown kind", "expect field Gizmo.x 1\n", 2, "s.txt:1: unknown component kind 'Gizmo'"},
    {"bad flag value", "expect active Button maybe\n", 2, "s.txt:1: expected yes or no, got 'maybe'"},
    {"other white space makes a blank line", "\f\v\nexpect active Button yes\n", 0, ""},
    {"a comment holds any text", "# say \"hi\" or \" alone, \\ too\n  #\"\nexpect active Button yes\n", 0, ""},
    {"a comment after a command", "expect active Button yes # \"half\nexpect log \"#x\" # a\n", 1,
     "s.txt:2: expected log \"#x\", got no such line since the last match"},
};

}  // namespace

// Compares status and message exactly, as the message is what someone fixing a script has to go
// by.
TEST(ScriptRunner, StatusesAndMessagesNameFileAndLine) {
    for (const ScriptCase& c : kScripts) {
        // A new engine for each row, so clicks, log lines and moved objects of one script cannot
        // make the next one pass or fail.
        TestEngine t(probeRegistry());
        t.load(kPointerScene);
        const script::ScriptResult r = script::runScriptText(*t.engine, c.script, "s.txt", 60.0f);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.message;
        EXPECT_EQ(r.message, c.message) << c.what;
    }
}

// A quit ends the script early. If lines remain, the run must fail and not count them as passed;
// if only comments remain, nothing was missed and it succeeds.
TEST(ScriptRunner, AGameThatQuitsBeforeTheLastLineFailsOnTheFirstLineNotReached) {
    const ScriptCase cases[] = {
        {"an expectation after the quit", "frames 2\nclick Quit\n\nexpect active Quit yes\nwait 1\n", 1,
         "s.txt:4: expected this line to run, got the game quit at line 2"},
        {"the quit on the last line", "click Button\nclick Quit\n# the end\n", 0, ""},
        {"a wait that the quit cuts short", "click Quit\nwait 100000\n", 1,
         "s.txt:2: expected this line to run, got the game quit at line 1"},
    };
    for (const ScriptCase& c : cases) {
        TestEngine t(probeRegistry());
        // The buttons name only "Probe.a" and "Probe.quit", with no object, so both calls go to
        // the one Probe, on Canvas.
        t.load(R"({"objects": [{"name": "Canvas", "pos": [960, 540], "size": [1920, 1080], "components": {"Probe": {}}},
                               {"name": "Button", "pos": [200, 200], "size": [100, 100],
                                "components": {"ButtonWidget": {"click": ["Probe.a"]}}},
                               {"name": "Quit", "pos": [600, 200], "size": [100, 100],
                                "components": {"ButtonWidget": {"click": ["Probe.quit"]}}}]})");
        const script::ScriptResult r = script::runScriptText(*t.engine, c.script, "s.txt", 60.0f);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.message;
        EXPECT_EQ(r.message, c.message) << c.what;
    }
    // No frame is played once the game has quit.
    TestEngine t(probeRegistry());
    t.load(R"({"objects": [{"name": "Canvas", "pos": [960, 540], "size": [1920, 1080], "components": {"Probe": {}}},
                           {"name": "Quit", "pos": [600, 200], "size": [100, 100],
                            "components": {"ButtonWidget": {"click": ["Probe.quit"]}}}]})");
    Probe& p = *t.obj("Canvas").get<Probe>();
    // Pressing and releasing as separate lines makes up the click, with the quit on the last line,
    // so the script succeeds and leaves an engine that has already quit.
    ASSERT_EQ(script::runScriptText(*t.engine, "down Quit\nup Quit\n", "s.txt", 60.0f).status, 0);
    const int updates = p.count;
    // This script starts after the quit, so it succeeds although its wait plays nothing. At 60
    // frames a second the 10 seconds would otherwise have added 600 to the Probe's count, which
    // goes up once per frame.
    EXPECT_EQ(script::runScriptText(*t.engine, "wait 10\n", "s.txt", 60.0f).status, 0);
    EXPECT_EQ(p.count, updates);
}

// The runner turns seconds into frames: 2 seconds at 30 a second are 60 updates, and the game's
// clock moves on by the same 2 seconds.
TEST(ScriptRunner, WaitRunsFramesAtTheFrameRate) {
    TestEngine t(probeRegistry());
    t.load(kPointerScene);
    const double before = t.engine->clock().time();
    ASSERT_EQ(script::runScriptText(*t.engine, "wait 2\n", "w.txt", 30.0f).status, 0);
    // Measured from the time before the script, with a small tolerance because the time is the sum
    // of 60 steps of 1/30, which binary numbers cannot hold exactly.
    EXPECT_NEAR(t.engine->clock().time() - before, 2.0, 1e-4);
    EXPECT_EQ(t.obj("Canvas").get<Probe>()->count, 60);
}

TEST(ScriptRunner, AFrameRateBeyondTheRangeIsRefused) {
    // NaN compares false with everything, so a check that only asks whether the rate is too low or
    // too high would let it through.
    for (float fps : {0.0f, -1.0f, 1e30f, std::nanf("")}) {
        TestEngine t(probeRegistry());
        t.load(kPointerScene);
        const script::ScriptResult r = script::runScriptText(*t.engine, "wait 1\n", "w.txt", fps);
        EXPECT_EQ(r.status, 2) << fps;
        // The rate belongs to no line of the script, so the message names the file alone.
        EXPECT_EQ(r.message, "w.txt: the frame rate must be above 0 and at most 1000") << fps;
    }
}

namespace {

// A build whose other scene holds "Elsewhere" and the template "Spark": names a script may
// use once the game has moved on, so they pass the checks before the first line.
std::vector<std::string> otherScenes() { return {ESCAPE_TEST_DIR "/fixtures/script_other_scene.json"}; }

// One faulty line and when it must be noticed. The message is given without its "s.txt:2: "
// prefix, which the test adds. The status is 2 in each case, whether the fault shows before the
// run or during it.
struct LineCase {
    const char* line;     // the script's second line; the first is "frames 1"
    const char* message;  // the message, which names line 2
    bool ran_first;       // found only when its line runs: the first line has run by then
};

// What can be judged early depends on the names known from all scenes of the build. Button#2 is
// refused at once, since Button is no template and has no numbered copies, while Spark#3 might
// exist later and is judged only when its line runs. Numbers fail in two ways: 1e400 does not fit
// a double and is no number of seconds at all, while 1e30 is read well but lies above the limit,
// and the message says which.
const LineCase kLines[] = {
    // Names and values known before the first line runs.
    {"click Nobody", "unknown target 'Nobody'", false},
    {"expect active Nobody yes", "unknown target 'Nobody'", false},
    {"drag Tile Nobody", "unknown target 'Nobody'", false},
    {"expect active Button#2 no", "unknown target 'Button#2'", false},  // not a template
    {"expect field Probe.calls 0", "unknown field 'Probe.calls'", false},
    {"expect field Gizmo.x 1", "unknown component kind 'Gizmo'", false},
    {"click Gizmo.x", "unknown component kind 'Gizmo'", false},
    {"click Probe.count", "'Probe.count' is not a field that names an object", false},
    {"click op:Probe.zap", "unknown operation 'Probe.zap'", false},
    {"click op:Probe", "'op:Probe' is not op:Component.operation", false},
    {"expect active Button maybe", "expected yes or no, got 'maybe'", false},
    {"expect interactable Off 1", "expected yes or no, got '1'", false},
    {"expect field Probe.flag maybe", "Probe.flag is a flag: expected yes or no", false},
    {"expect field Probe.count 1.5", "Probe.count is a whole number", false},
    {"expect field Probe.hidden x", "Probe.hidden is a whole number", false},
    {"expect field Probe.real soon", "Probe.real is a real", false},
    {"expect field Probe.target Nobody", "unknown object 'Nobody'", false},
    {"expect field ImageWidget.colour 1", "ImageWidget.colour (colour) cannot be compared", false},
    {"click 12,abc", "'12,abc' is not x,y", false},
    {"expect colour Tile 1 1 one 1", "a colour is four reals, got 'one'", false},
    {"expect scale Tile big", "a scale is a real, got 'big'", false},
    // Numbers the runner cannot represent: refused, not converted with undefined behaviour.
    {"frames 1e19", "frames needs at most 10000000000, got '1e19'", false},
    {"frames 2.5", "frames needs a whole number, got '2.5'", false},
    {"frames nan", "frames needs a whole number, got 'nan'", false},
    {"wait 1e30", "wait needs at most 10000000 seconds, got '1e30'", false},
    {"wait inf", "wait needs seconds, got 'inf'", false},
    {"wait 1e400", "wait needs seconds, got '1e400'", false},
    {"wait -1", "wait needs seconds, got '-1'", false},
    {"expect field Probe.count 1e30", "Probe.count is a whole number from -2147483648 to 2147483647", false},
    {"expect field Probe.count -3e9", "Probe.count is a whole number from -2147483648 to 2147483647", false},
    {"click 1e300,5", "'1e300,5' is not x,y", false},
    {"expect colour Tile 1 1 1 1e300", "a colour is four reals, got '1e300'", false},
    // Only the running game can tell: what the scene holds at that moment, what is showing.
    {"expect active Elsewhere yes", "unknown target 'Elsewhere'", true},
    {"expect active Spark#3 yes", "unknown target 'Spark#3'", true},
    {"click op:Probe.c", "no object showing whose click runs Probe.c", true},
};

}  // namespace

TEST(ScriptRunner, LinesAreCheckedBeforeTheFirstRunsWhereTheyCanBe) {
    for (const LineCase& c : kLines) {
        // The other scene is only listed, not loaded: its names count as known, yet Elsewhere is
        // not there when its line runs.
        TestEngine t(probeRegistry(), otherScenes());
        t.load(kPointerScene);
        const std::string text = std::string("frames 1\n") + c.line + "\n";
        const script::ScriptResult r = script::runScriptText(*t.engine, text, "s.txt", 60.0f);
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_EQ(r.message, std::string("s.txt:2: ") + c.message) << c.line;
        EXPECT_EQ(t.obj("Canvas").get<Probe>()->count, c.ran_first ? 1 : 0) << c.line;
    }
}

// Parsing checks as much as it is given to know. With nothing given, unknown names and kinds pass
// and only the form of the lines is judged; with the registry, kinds and field types are judged as
// well.
TEST(ScriptRunner, ParsingNeedsNoEngineAndChecksOnlyWhatItKnows) {
    const char* text = "click Nobody\nexpect field Gizmo.x 1\nexpect field Probe.count 1.5\n";
    const script::ParsedScript bare = script::parseScript(text, "p.txt");
    EXPECT_EQ(bare.error, "");
    ASSERT_EQ(bare.commands.size(), 3u);
    // The two words of an expectation are joined into one command name, and lines count from 1.
    EXPECT_EQ(bare.commands[1].name, "expect field");
    EXPECT_EQ(bare.commands[1].line, 2);
    // Limits on numbers need no knowledge of the scene, so they hold even for a bare parse.
    EXPECT_EQ(script::parseScript("wait 1\nframes 1e19\n", "p.txt").error,
              "p.txt:2: frames needs at most 10000000000, got '1e19'");

    script::Knowledge kinds;  // kinds but no names: targets cannot be judged yet
    kinds.registry = &probeRegistry();
    const script::ParsedScript typed = script::parseScript(text, "p.txt", kinds);
    EXPECT_EQ(typed.error, "p.txt:2: unknown component kind 'Gizmo'");
    EXPECT_TRUE(typed.commands.empty());
}

// Four paths that cannot give a script: a file over the size limit, a pipe, an endless device and
// a missing file. Each must come back with status 2 instead of hanging or filling memory.
TEST(ScriptRunner, ScriptFilesAreReadWithABound) {
    TestEngine t(probeRegistry());
    t.load(kPointerScene);
    // The process number in the name keeps test runs at the same time out of each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("script_read_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string big = (dir / "big.txt").string(), fifo = (dir / "fifo").string();
    {
        // A sound script, only too long.
        std::ofstream out(big);
        const std::string comment(1023, '#');
        // Each line is 1024 bytes with its newline, and the loop writes one line more than fit in
        // the limit, so the file is too long whatever the limit is. The stream closes at the end
        // of this block, so the whole text is on disk before it is read.
        for (std::uintmax_t n = 0; n <= engine::kMaxScriptBytes / 1024; ++n) out << comment << "\n";
    }
    // Nothing ever writes to this pipe, and a plain open for reading would wait for a writer for
    // good.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {big, fifo, std::string("/dev/zero"), (dir / "missing.txt").string()}) {
        const script::ScriptResult r = script::runScriptFile(*t.engine, path, 60.0f);
        EXPECT_EQ(r.status, 2) << path;
        EXPECT_TRUE(r.message.starts_with(path + ":0: ")) << r.message;
    }
    std::filesystem::remove_all(dir);
}

// The first scene line counts, wherever it stands among the lines, and spaces and a carriage
// return around the name are dropped. Without such a line the answer is "1".
TEST(ScriptRunner, TheSceneLineNamesTheSceneAndTheRoomIsTheDefault) {
    const struct {
        const char* text;
        const char* scene;
    } kCases[] = {
        {"# scene: 0\nclick Play\n", "0"},
        {"# A story\r\n# scene:   tests/fixtures/demo.json  \r\nclick Button\n", "tests/fixtures/demo.json"},
        {"# scene: 0\n# scene: 1\n", "0"},
        {"click Button\n", "1"},
        {"  # scene: 0\n", "1"},  // only a line that starts with it
        {"", "1"},
    };
    for (const auto& c : kCases) EXPECT_EQ(script::sceneOf(c.text), c.scene) << c.text;
}

// Only parses the shipped scripts, against the names and kinds of the scene each one asks for. A
// renamed object or field shows up here at once, without playing a walkthrough.
TEST(ScriptRunner, TheShippedScriptsPassTheChecksOnTheShippedScenes) {
    std::string error;
    const auto settings = app::loadSettings(app::defaultSettingsPath(), error);
    ASSERT_TRUE(settings) << error;
    const std::string root = ESCAPE_TEST_DIR "/..";
    std::vector<std::string> scripts = {root + "/tools/room_screenshots.txt"};
    for (const auto& e : std::filesystem::directory_iterator(root + "/tests/walkthroughs"))
        scripts.push_back(e.path().string());
    // Guards against a moved or empty folder, with which the loop below would pass without
    // checking a thing. The screenshot script is one of the count, so at least five walkthroughs
    // are needed.
    ASSERT_GT(scripts.size(), 5u);
    for (const std::string& path : scripts) {
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        TestEngine t(app::registry(), settings->scenes);
        const std::string scene = script::sceneOf(text);
        // A scene made of digits alone is an index into the scenes of the settings; anything else
        // is a path from the root of the project.
        const bool index = scene.find_first_not_of("0123456789") == std::string::npos;
        ASSERT_TRUE(index ? t.engine->loadScene(std::stoi(scene))
                          : t.engine->loadSceneFile(root + "/" + scene))
            << path;
        // The knowledge is taken from the engine after its scene has loaded, so the script's
        // targets are judged by what that scene holds.
        EXPECT_EQ(script::parseScript(text, path, script::knowledgeOf(*t.engine)).error, "") << path;
    }
}
