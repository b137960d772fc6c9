// Where the game looks for its settings without --settings: beside the program, in the
// installed layout first, then a build tree's assets/, then the working folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/settings.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("settings_search_" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path / "bin"); }
    ~TempDir() { fs::remove_all(path); }
    void file(const fs::path& rel) {
        fs::create_directories((path / rel).parent_path());
        std::ofstream(path / rel) << "{}";
    }
};

TEST(SettingsSearch, InstalledLayoutThenBuildTreeThenWorkingFolder) {
    const fs::path installed = "share/escape-room/settings.json", built = "bin/assets/settings.json";
    struct Case {
        const char* what;
        bool has_installed, has_built;
        fs::path expected;  // relative to the temporary folder, or as returned when nothing is found
        bool in_temp;
    } cases[] = {
        {"installed", true, false, installed, true},
        {"build tree", false, true, built, true},
        {"both: the installed one", true, true, installed, true},
        {"neither: the working folder", false, false, "assets/settings.json", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.has_installed) dir.file(installed);
        if (c.has_built) dir.file(built);
        const fs::path want = c.in_temp ? fs::canonical(dir.path / c.expected) : c.expected;
        EXPECT_EQ(app::findSettings(dir.path / "bin"), want.string()) << c.what;
    }
}

TEST(SettingsSearch, AFolderNamedLikeTheSettingsIsPassedOver) {
    TempDir dir;
    fs::create_directories(dir.path / "share/escape-room/settings.json");
    dir.file("bin/assets/settings.json");
    EXPECT_EQ(app::findSettings(dir.path / "bin"), fs::canonical(dir.path / "bin/assets/settings.json").string());
    EXPECT_EQ(app::findSettings(fs::path()), "assets/settings.json");
}

}  // namespace
