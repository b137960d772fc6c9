// Walkthrough scripts from the command line: the scene a script names, --scene winning over
// it, script files that cannot be read, a recorded session's advert header, and --record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli_support.h"

using testing_support::invoke;
using testing_support::Outcome;

TEST(ScriptCommandLine, AScriptPlaysTheSceneItNamesOrTheRoom) {
    // No scene line: the room. A line naming a file: that file.
    EXPECT_EQ(invoke("--headless --script tests/walkthroughs/escape.txt").status, 0);
    EXPECT_EQ(invoke("--headless --script tests/walkthroughs/demo.txt").status, 0);
    EXPECT_EQ(invoke("--headless --script tests/walkthroughs/logo.txt").status, 0);
}

TEST(ScriptCommandLine, SceneOptionWinsOverTheScriptsLine) {
    const char* script = "--script tests/fixtures/scene_line_script.txt";
    const Outcome own = invoke(std::string("--headless ") + script);
    EXPECT_EQ(own.status, 2);
    EXPECT_NE(own.output.find("scene_line_script.txt:4: unknown target 'DoneText'"), std::string::npos)
        << own.output;
    EXPECT_EQ(invoke(std::string("--headless --scene tests/fixtures/demo.json ") + script).status, 0);
}

TEST(ScriptCommandLine, UnreadableScriptsFailWithLineZero) {
    for (const char* path : {"/dev/zero", "tests/fixtures/no_such_script.txt", "tests"}) {
        const Outcome r = invoke(std::string("--headless --script ") + path);
        EXPECT_EQ(r.status, 2) << path;
        EXPECT_NE(r.output.find(std::string(path) + ":0: "), std::string::npos) << r.output;
    }
}

// A recorded session names its adverts' behaviour; a replay takes it unless --ads says
// otherwise, and a header that names no such mode is refused before anything plays.
TEST(ScriptCommandLine, ARecordingsAdvertHeaderSetsTheReplaysAdverts) {
    const std::string dir = ::testing::TempDir();
    const std::string none = dir + "ads_none_" + std::to_string(getpid()) + ".txt";
    std::ofstream(none) << "# ads: none\n# ads auto-close: 0\nframes 120\n";
    const auto quiet = testing_support::invoke("--headless --script " + none);
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("HandleAdLoaded"), std::string::npos) << quiet.output;
    const auto filled = testing_support::invoke("--headless --ads fill --script " + none);
    EXPECT_NE(filled.output.find("HandleAdLoaded"), std::string::npos) << filled.output;

    const std::string bad = dir + "ads_bad_" + std::to_string(getpid()) + ".txt";
    std::ofstream(bad) << "# ads: plenty\nframes 5\n";
    const auto refused = testing_support::invoke("--headless --script " + bad);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.output.find("# ads: needs"), std::string::npos) << refused.output;
    std::filesystem::remove(none);
    std::filesystem::remove(bad);
}

TEST(ScriptCommandLine, RecordWritesOnlyToARegularFile) {
    const auto r = testing_support::invoke("--headless --frames 1 --record " + ::testing::TempDir());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("not a regular file"), std::string::npos) << r.output;
}
