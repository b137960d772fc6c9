// The session recorder: what a run's input becomes as script lines (timing at the replay's
// rate, moves merged within a frame, a swap's anchoring), the memory bound, the end checks, and
// that a recording replays through the runner to where the run stood. Saving: a file beside
// the log, never over another, or the platform's download.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/kinds.h"
#include "app/session.h"
#include "engine_test_support.h"
#include "pointer_scene.h"
#include "probe.h"
#include "script/recorder.h"
#include "script/script.h"

using testing_support::kPointerScene;
using testing_support::TestEngine;

namespace {

namespace fs = std::filesystem;

// The lines of a recorded script without its comments and end checks.
std::vector<std::string> body(const std::string& script) {
    std::vector<std::string> out;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#' && !line.starts_with("expect ")) out.push_back(line);
    return out;
}

using Lines = std::vector<std::string>;

TEST(SessionRecorder, InputBecomesRawCommandsWithTheFramesBetweenThemAtTheReplaysRate) {
    TestEngine t;
    t.load(kPointerScene);
    script::SessionRecorder rec(*t.engine, {});
    // A hover, then a press at once where the pointer is: the move says nothing the press does
    // not, so it goes.
    t.engine->pointerMove({100, 100});
    t.engine->pointerDown({100, 100});
    t.frames(1);
    // Moves within one frame merge into the last; a held pointer's moves all count.
    t.engine->pointerMove({110, 100});
    t.engine->pointerMove({120, 100});
    t.frames(1);
    t.engine->pointerUp({120, 100});
    t.frames(1);
    // A window's irregular frames: 0.5 s in 20 frames of 1/40 s is 30 frames at 60.
    t.frames(20, 1.0f / 40.0f);
    t.engine->key("Escape");
    t.frames(1);
    // A hitch is clamped by the engine's clock (0.25 s), and so is the time the replay waits.
    t.frames(1, 3.0f);
    t.engine->pointerDown({5.2f, -7.5f});
    t.frames(1);
    EXPECT_EQ(body(rec.script()), (Lines{"down 100,100", "move 120,100", "up 120,100", "frames 30",
                                         "key Escape", "frames 15", "down 5.2,-7.5"}));
}

TEST(SessionRecorder, EventsWithinOneFrameReplayInTurnAndTheNextGapAbsorbsThem) {
    TestEngine t;
    t.load(kPointerScene);
    script::SessionRecorder rec(*t.engine, {});
    t.engine->pointerDown({10, 10});
    t.engine->pointerUp({10, 10});
    t.engine->key("a");
    t.frames(10);
    t.engine->pointerDown({10, 10});
    EXPECT_EQ(body(rec.script()), (Lines{"down 10,10", "up 10,10", "key a", "frames 7", "down 10,10"}));
}

TEST(SessionRecorder, MemoryKeepsOnlyTheLastStretchAndSaysSo) {
    TestEngine t;
    t.load(kPointerScene);
    script::RecordingSetup setup;
    setup.keep_seconds = 1.0;
    script::SessionRecorder rec(*t.engine, setup);
    for (int i = 0; i < 10; ++i) {
        t.engine->key("a");
        t.frames(30);
    }
    const std::string s = rec.script();
    EXPECT_NE(s.find("no longer replays from the start"), std::string::npos);
    EXPECT_LE(body(s).size(), 6u) << s;
}

TEST(SessionRecorder, TheFileGetsEachLineAsItIsMadeAndTheEndChecksLast) {
    TestEngine t;
    t.load(kPointerScene);
    const fs::path dir = fs::temp_directory_path() / ("recorder-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "run.txt").string();
    script::SessionRecorder rec(*t.engine, {});
    std::string error;
    ASSERT_TRUE(rec.writeTo(path, error)) << error;
    t.engine->key("b");
    t.frames(1);
    auto read = [&] {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_NE(read().find("\nkey b\n"), std::string::npos);  // before the run ends
    t.frames(5);
    rec.finish();
    const std::string whole = read();
    EXPECT_NE(whole.find("key b\nframes 5\n# where the run stood at its end\n"), std::string::npos) << whole;
    EXPECT_NE(whole.find("# scene: 1\n"), std::string::npos);
    // A folder, a device or a pipe is no script file.
    EXPECT_FALSE(rec.writeTo(dir.string(), error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos);
    fs::remove_all(dir);
}

// The shipped room, played headless: a recording of a stretch of play replays through the
// runner, its end checks included, and a changed end state fails them.
TEST(SessionRecorder, ARoomRecordingReplaysToWhereTheRunStood) {
    const std::string room = std::string(ESCAPE_TEST_DIR) + "/../assets/scenes/room.json";
    std::string recorded;
    {
        TestEngine t(app::registry());
        t.use(engine::SceneLoader::loadFile(room, app::registry()));
        script::RecordingSetup setup;
        setup.scene = room;
        script::SessionRecorder rec(*t.engine, setup);
        const std::string walk =
            "click Water_Bowl\nclick Sword_Piece_1\nframes 2\ndrag slot_1 300,700\n"
            "click op:Main_Script.Goto_2nd_BG\nclick Height_Puzzle_Scroll\nwait 1\nclick slot_3\n";
        const auto r = script::runScriptText(*t.engine, walk, "walk.txt", 60.0f);
        ASSERT_EQ(r.status, 0) << r.message;
        recorded = rec.script();
    }
    EXPECT_NE(recorded.find("expect sprite Main_Script.slot_1 \"waterBowl-Icon\""), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("expect field Main_Script.Height_CLue_Viewed yes"), std::string::npos);
    auto replay = [&](const std::string& text) {
        TestEngine t(app::registry());
        t.use(engine::SceneLoader::loadFile(room, app::registry()));
        return script::runScriptText(*t.engine, text, "rec.txt", 60.0f);
    };
    const auto same = replay(recorded);
    EXPECT_EQ(same.status, 0) << same.message;
    // Without the last tap, the clue is never read: the checks say where the replay drifted.
    std::string drifted = recorded;
    const std::size_t last_tap = drifted.rfind("down ");
    drifted.erase(last_tap, drifted.find('\n', drifted.find("up ", last_tap)) + 1 - last_tap);
    const auto off = replay(drifted);
    EXPECT_EQ(off.status, 1);
    EXPECT_NE(off.message.find("expected Main_Script."), std::string::npos) << off.message;
}

// A backend that stands for a browser page: it takes the file as a download.
struct DownloadingBackend final : engine::Backend {
    bool takes = false;
    std::string name, text;
    bool pump(engine::Engine&) override { return true; }
    float frameDelta() override { return 0.0f; }
    void present(engine::Engine&) override {}
    long presentedFrames() const override { return 0; }
    bool screenshot(engine::Engine&, const std::string&, std::string&) override { return false; }
    bool download(const std::string& n, const std::string& t) override {
        name = n;
        text = t;
        return takes;
    }
};

TEST(SessionFiles, ASaveGoesBesideTheLogNeverOverAnotherOrToTheDownload) {
    TestEngine t;
    t.load(kPointerScene);
    script::SessionRecorder rec(*t.engine, {});
    t.engine->key("c");
    t.frames(1);
    const fs::path dir = fs::temp_directory_path() / ("sessions-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    EXPECT_EQ(app::sessionFolder((dir / "game.log").string()), dir.string());

    DownloadingBackend backend;
    app::SessionFiles files(backend, (dir / "new").string());
    std::string where;
    EXPECT_FALSE(files.save(where));  // no recorder yet
    files.setRecorder(&rec);
    ASSERT_TRUE(files.save(where)) << where;
    ASSERT_TRUE(files.save(where)) << where;  // the same second: a second file
    int saved = 0;
    for (const auto& e : fs::directory_iterator(dir / "new")) {
        ++saved;
        std::ifstream in(e.path());
        const std::string text(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(text.find("\nkey c\n"), std::string::npos);
        EXPECT_EQ(e.path().extension(), ".txt");
    }
    EXPECT_EQ(saved, 2);
    EXPECT_NE(where.find("saved to " + (dir / "new").string()), std::string::npos) << where;

    backend.takes = true;
    ASSERT_TRUE(files.save(where));
    EXPECT_EQ(where, "downloaded as " + backend.name);
    EXPECT_NE(backend.text.find("\nkey c\n"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
