// The command line as outside tools use it: --check on malformed scene files and the
// script runner's exit statuses.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli_support.h"

namespace {

using testing_support::invoke;
using testing_support::Outcome;

struct BadFile {
    const char* file;
    const char* fragment;
};

const BadFile kBadFiles[] = {
    {"truncated.json", "truncated.json: not valid JSON"},
    {"not_json.json", "not_json.json: not valid JSON"},
    {"empty.json", "empty.json: the file is empty"},
    {"wrong_types.json", "wrong_types.json: object 'Door', field 'pos': expected [x, y]"},
    {"wrong_types.json", "object 'Door', field 'ImageWidget.sprite': expected a text, got number"},
    {"dangling_parent.json", "object 'Key', field 'parent': no object named 'Chest'"},
    {"duplicate_name.json", "object 'Door': duplicate name"},
    {"unknown_kind.json", "object 'Door', field 'Teleporter': unknown component kind"},
    {"unknown_field.json", "object 'Door', field 'ImageWidget.sprit': unknown field"},
    {"unknown_operation.json", "object 'Door', field 'ButtonWidget.click': unknown operation 'Shout'"},
    {"missing_assets.json", "object 'A', field 'ImageWidget.sprite': no file"},
    {"missing_assets.json", "object 'A', field 'SoundSource.clip': no file"},
    {"missing_assets.json", "sprite 'Gone' named by an animation or effect: no file"},
    {"bad_choices.json", "bad_choices.json: object 'Label', field 'TextLabel.align': expected \"left\", \"centre\" or \"right\", got \"rigth\""},
    {"bad_choices.json", "object 'Label', field 'TextLabel.fontSize': expected a number from 1 to 400, got 30000"},
    {"bad_choices.json", "object 'Sound', field 'SoundSource.mixer': no mixer 'NoSuchMixer' in the scene"},
    {"bad_choices.json", "object 'Sound', field 'SoundSource.clip': '../settings.json' is not a plain file name"},
    {"bad_choices.json", "object 'Anim', field 'AnimationPlayer.autoplay': no state 'NoSuchState' among the clips"},
    {"bad_choices.json", "object 'Picture', field 'ImageWidget.sprite': '../sprites/Logo' is not a plain file name"},
    {"fire_loop.json", "object 'Pong', field 'DelayedCall.run': Fire runs itself again ('Ping' -> 'Pong' -> 'Ping')"},
    {"duplicate_key.json", "duplicate_key.json: duplicate key 'objects' at the top level"},
    {"control_characters.json", "object '\\x1b[2J\\x1b[31mRed', field 'pos': expected [x, y]"},
};

}  // namespace

TEST(CommandLine, CheckRejectsEveryMalformedSceneWithStatusTwo) {
    for (const BadFile& b : kBadFiles) {
        const Outcome r = invoke(std::string("--check tests/fixtures/bad/") + b.file);
        EXPECT_EQ(r.status, 2) << b.file << "\n" << r.output;
        EXPECT_NE(r.output.find(b.fragment), std::string::npos) << b.file << "\n" << r.output;
        EXPECT_EQ(r.output.find(": ok"), std::string::npos) << b.file << " is not sound";
    }
}

TEST(CommandLine, CheckPassesASoundSceneAndNamesEveryBadOne) {
    EXPECT_EQ(invoke("--check tests/fixtures/demo.json").status, 0);
    const Outcome both = invoke("--check tests/fixtures/demo.json tests/fixtures/bad/empty.json");
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.output.find("empty.json"), std::string::npos);
}

TEST(CommandLine, ScriptStatuses) {
    const std::string scene = "--headless --scene tests/fixtures/demo.json ";
    EXPECT_EQ(invoke(scene + "--script tests/walkthroughs/demo.txt").status, 0);
    const Outcome bad = invoke(scene + "--script tests/fixtures/bad_script.txt");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("tests/fixtures/bad_script.txt:3: unknown command 'clik'"), std::string::npos)
        << bad.output;
    const Outcome failing = invoke(scene + "--script tests/fixtures/failing_script.txt");
    EXPECT_EQ(failing.status, 1);
    EXPECT_NE(failing.output.find("tests/fixtures/failing_script.txt:3: expected active DoneText yes, got no"),
              std::string::npos)
        << failing.output;
    EXPECT_EQ(invoke(scene + "--script tests/fixtures/no_such_script.txt").status, 2);
}

TEST(CommandLine, WrongOptionsAndBadSettingsFailCleanly) {
    EXPECT_EQ(invoke("--fps fast").status, 2);
    EXPECT_EQ(invoke("--bogus").status, 2);
    EXPECT_EQ(invoke("--headless --settings tests/fixtures/bad/not_json.json --frames 1").status, 2);
    EXPECT_EQ(invoke("--help").status, 0);
}

// What a run writes (the last frame, a script's screenshot, the log) is written whole or the
// run fails: a device or a FIFO is refused at once (a FIFO would block for ever, /dev/full
// would swallow half a PNG), and a run that wrote its files leaves no temporary file behind.
TEST(CommandLine, ARunThatCannotWriteItsFilesFails) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("cli_outputs_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string run = "--headless --scene tests/fixtures/demo.json --frames 2 ";
    struct Case {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {run + "--screenshot /dev/full", 1, "screenshot /dev/full: cannot write /dev/full: not a regular file"},
        {run + "--screenshot " + fifo, 1, "not a regular file"},
        {run + "--log " + fifo, 2, "cannot write the log to " + fifo + ": not a regular file"},
        {run + "--log /dev/full", 2, "cannot write the log to /dev/full: not a regular file"},
    };
    for (const Case& c : cases) {
        const Outcome r = invoke(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
    const std::string script = (dir / "shot.txt").string();
    std::ofstream(script) << "frames 1\nscreenshot " << fifo << "\nexpect active DoneText no\n";
    const Outcome shot = invoke("--headless --scene tests/fixtures/demo.json --script " + script);
    EXPECT_EQ(shot.status, 2) << shot.output;
    EXPECT_NE(shot.output.find(script + ":2: screenshot " + fifo + ": cannot write " + fifo + ": not a regular file"),
              std::string::npos)
        << shot.output;

    const fs::path log = dir / "run.log", png = dir / "last.png";
    const Outcome ok = invoke(run + "--log " + log.string() + " --screenshot " + png.string());
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_GT(fs::file_size(png), 1000u);
    EXPECT_TRUE(fs::exists(log));
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.path().filename().string().starts_with(".");
    EXPECT_EQ(files, 0u) << "no temporary file is left";
    fs::remove_all(dir);
}

// One escaping rule for every line written to a terminal: no raw ESC, DEL or C1 control from a
// scene's names or a script's words reaches it, and asset names with C1 controls are refused.
TEST(CommandLine, NoControlCharacterReachesTheTerminal) {
    const auto raw = [](const std::string& out) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const auto c = static_cast<unsigned char>(out[i]);
            if (c == 0x1b || c == 0x7f || (c < 0x20 && c != '\n') ||
                (c == 0xc2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xa0))
                return true;
        }
        return false;
    };
    const Outcome check = invoke("--check tests/fixtures/bad/control_in_asset_names.json");
    EXPECT_EQ(check.status, 2) << check.output;
    EXPECT_FALSE(raw(check.output)) << check.output;
    EXPECT_NE(check.output.find("field 'ImageWidget.sprite': '\\u009b2J\\u009b31mRed' is not a plain file name"),
              std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("field 'SoundSource.clip': 'boom\\u0085.wav' is not a plain file name"),
              std::string::npos)
        << check.output;

    const std::string script = ::testing::TempDir() + "control_words_" + std::to_string(::getpid()) + ".txt";
    std::ofstream(script) << "frames 1\nclick \x1b[2J\xc2\x9b" "31mRed\n";
    const Outcome played = invoke("--headless --scene tests/fixtures/demo.json --script " + script);
    EXPECT_EQ(played.status, 2) << played.output;
    EXPECT_FALSE(raw(played.output)) << played.output;
    EXPECT_NE(played.output.find(":2: unknown target '\\x1b[2J\\u009b31mRed'"), std::string::npos) << played.output;
    std::remove(script.c_str());
}

// A sprite file that is there but that the rasteriser cannot draw fails the check: one with a
// NUL byte (the rasteriser would read the text only up to it) and one whose size it refuses
// (and leaks the memory of its parse on). Both are refused before the rasteriser sees them.
TEST(CommandLine, CheckDrawsEverySprite) {
    const Outcome r = invoke("--check --settings tests/fixtures/broken_build/settings.json");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("sprites.json: object 'Cut', field 'ImageWidget.sprite': it holds a NUL byte"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("sprites.json: object 'Refused', field 'ImageWidget.sprite': it declares a negative width or height"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("'Sound'"), std::string::npos) << "a sound sprite is no fault\n" << r.output;
}

// Settings naming a scene that does not load: the game would start and, after Play, wait for
// good behind the loading screen. It is refused at start with --check's line, whatever the mode.
TEST(CommandLine, ABuildWhoseScenesDoNotAllLoadIsRefusedAtStart) {
    const std::string settings = "--settings tests/fixtures/broken_build/settings.json ";
    for (const char* mode : {"--headless --frames 3",
                                    "--headless --scene 0 --script tests/walkthroughs/demo.txt"}) {
        const Outcome r = invoke(settings + mode);
        EXPECT_EQ(r.status, 2) << mode << "\n" << r.output;
        EXPECT_NE(r.output.find("tests/fixtures/broken_build/scenes/no_such_scene.json: cannot open the file\n"),
                  std::string::npos)
            << mode << "\n" << r.output;
        EXPECT_NE(r.output.find("escape-room: the build's scenes do not all load (see --check)"), std::string::npos)
            << r.output;
    }
    // The shipped build loads.
    EXPECT_EQ(invoke("--headless --frames 3").status, 0);
}
