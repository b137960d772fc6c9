// Walkthrough scripts from the command line: the scene a script names, --scene winning over
// it, and script files that cannot be read.
#include <gtest/gtest.h>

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
