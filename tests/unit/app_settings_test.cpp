// The build's settings: out-of-range numbers, deep nesting and files that are not plain files
// are faults that name the path and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/settings.h"

namespace {

// Named by the process: ctest runs the tests of this file side by side.
const std::string kPath = ::testing::TempDir() + "settings_test_" + std::to_string(::getpid()) + ".json";

std::string faultOf(const std::string& text) {
    std::ofstream(kPath, std::ios::binary) << text;
    std::string error;
    const auto s = app::loadSettings(kPath, error);
    std::remove(kPath.c_str());
    return s ? std::string("(loaded)") : error;
}

std::string withScenes(const std::string& rest) {
    return R"({"scenes": ["a.json", "b.json"])" + rest + "}";
}

struct BadSettings {
    const char* text;
    const char* expected;  // the error after the path
};

const BadSettings kBad[] = {
    // Integers that a narrowing read would wrap into range.
    {R"(, "startScene": 4294967297)", "field 'startScene': no scene at that build index"},
    {R"(, "startScene": -4294967295)", "field 'startScene': no scene at that build index"},
    {R"(, "startScene": 18446744073709551615)", "field 'startScene': no scene at that build index"},
    {R"(, "startScene": 2)", "field 'startScene': no scene at that build index"},
    {R"(, "startScene": 1.5)", "field 'startScene': expected a build index"},
    {R"(, "window": {"width": 4294967456})", "field 'window.width': expected pixels from 160 to 7680"},
    {R"(, "window": {"width": 159})", "field 'window.width': expected pixels from 160 to 7680"},
    {R"(, "window": {"height": 4294967386})", "field 'window.height': expected pixels from 90 to 7680"},
    {R"(, "window": {"height": "tall"})", "field 'window.height': expected pixels from 90 to 7680"},
    // Larger than any display: a window the size of the largest texture costs a gigabyte.
    {R"(, "window": {"width": 16384, "height": 16384})", "field 'window.width': expected pixels from 160 to 7680"},
    {R"(, "window": {"width": 7680, "height": 7680})",
     "field 'window': expected a size a display can be: at most 7680x4320 pixels in all"},
    // The last of two equal keys would win unseen.
    {R"(, "scenes": ["c.json"])", "duplicate key 'scenes' at the top level"},
    {R"(, "window": {"width": 800, "width": 1024})", "duplicate key 'width' in /window"},
    // A key from the file reaches the terminal with its control characters escaped.
    {R"(, "\u001b[2Jwipe": 1)", "field '\\x1b[2Jwipe': unknown setting"},
};

}  // namespace

TEST(Settings, NumbersOutOfRangeAreFaultsNotWrapped) {
    for (const BadSettings& b : kBad)
        EXPECT_EQ(faultOf(withScenes(b.text)), kPath + ": " + b.expected) << b.text;
    EXPECT_EQ(faultOf(withScenes(R"(, "startScene": 1, "window": {"width": 7680, "height": 90})")), "(loaded)");
    EXPECT_EQ(faultOf(withScenes(R"(, "window": {"width": 4320, "height": 7680})")), "(loaded)") << "upright";
}

TEST(Settings, DeepNestingAndOddFilesAreRefusedWithThePath) {
    const std::string deep = withScenes(R"(, "comment": )" + std::string(120000, '[') + std::string(120000, ']'));
    EXPECT_EQ(faultOf(deep).rfind(kPath + ": nested deeper than 64 levels (at byte ", 0), 0u);
    std::string error;
    EXPECT_FALSE(app::loadSettings("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: not a regular file");
    EXPECT_FALSE(app::loadSettings("/nonexistent/settings.json", error));
    EXPECT_EQ(error, "/nonexistent/settings.json: cannot open the file");
}
