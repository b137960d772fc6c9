// The command line as outside tools use it: --check on malformed scene files and the
// script runner's exit statuses.
#include <gtest/gtest.h>

#include <cstdio>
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
