// --solve on variants of the shipped room made here by editing its scene: each one that can be
// escaped gives its own walkthrough, which --script plays to the escape; each one that cannot
// exits 2 with one line naming what is never reached and why.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli_support.h"

namespace {

using nlohmann::json;
using testing_support::invoke;

json& object(json& scene, const std::string& name) {
    for (json& o : scene["objects"])
        if (o["name"] == name) return o;
    throw std::runtime_error("no object " + name);
}

json room() {
    std::ifstream in("assets/scenes/room.json");
    return json::parse(in);
}

// Each target mark of a swap puzzle wants the symbol its neighbour wanted.
void rotateTargets(json& scene, const std::string& prefix, int count) {
    std::vector<json> wanted;
    for (int i = 1; i <= count; ++i)
        wanted.push_back(
            object(scene, prefix + std::to_string(i))["components"]["FlowerScript"]["flowerColorId"]);
    for (int i = 1; i <= count; ++i)
        object(scene, prefix + std::to_string(i))["components"]["FlowerScript"]["flowerColorId"] =
            wanted[static_cast<std::size_t>(i % count)];
}

struct Variant {
    const char* name;
    std::function<void(json&)> edit;
    std::vector<const char*> why;  // empty: it can be escaped; else the line's parts
};

const Variant kVariants[] = {
    {"item_on_another_wall", [](json& s) { object(s, "Sword_Piece_3")["parent"] = "BG_3"; }, {}},
    {"other_swap_sets",
     [](json& s) {
         rotateTargets(s, "Butterfly_Target_", 5);
         rotateTargets(s, "Roman_Target_", 6);
     },
     {}},
    {"clue_scroll_in_another_chest",
     [](json& s) { object(s, "Left_Right_Scroll")["parent"] = "Roman_Chest_Open"; },
     {}},
    // The height clue's scroll is gone: the potion's chest opens only on a check whose clue
    // is never in the strip, so neither the eye lock nor the key is ever reached.
    {"pickup_removed",
     [](json& s) {
         auto& objects = s["objects"];
         for (auto it = objects.begin(); it != objects.end(); ++it)
             if ((*it)["name"] == "Height_Puzzle_Scroll") {
                 objects.erase(it);
                 break;
             }
         object(s, "mainscript")["components"]["Main_Script"].erase("Height_Puzzle_Scroll");
     },
     {"no way out: dropping Key_Icon on Door_Ph needs held Key_Icon", "pressing Height_Puzzle_Check gives",
      "needs Main_Script.Height_CLue_Viewed, which reading Height_Scroll_Icon gives",
      "needs held Height_Scroll_Icon, which nothing in the room gives"}},
    // The stencil's placeholder sits under a cover that nothing shows: no sword piece is ever
    // placed, the trunk stays shut and the dot clue with it.
    {"placeholder_never_shown",
     [](json& s) {
         json& ph = object(s, "Sword_Ph");
         json cover = {{"name", "Sword_Ph_Cover"}, {"parent", ph["parent"]}, {"active", false}};
         ph["parent"] = "Sword_Ph_Cover";
         auto& objects = s["objects"];
         for (auto it = objects.begin(); it != objects.end(); ++it)
             if ((*it)["name"] == "Sword_Ph") {
                 objects.insert(it, cover);
                 break;
             }
     },
     {"no way out: dropping Key_Icon on Door_Ph", "which taking Dot_Scroll gives",
      "needs Main_Script.Sword_1_Placed, which dropping Sword_1_Icon on Sword_Ph gives",
      "needs shows Sword_Ph_Cover, which nothing in the room gives"}},
};

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SolverCli : public testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/escape-solver-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        _dir = dir;
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::string write(const std::string& name, const json& scene) {
        const std::string path = _dir + "/" + name + ".json";
        std::ofstream(path) << scene.dump();
        return path;
    }
    // A build of its own whose room is `scene`: the shipped settings and logo beside it, the
    // shipped sprites, sounds and fonts linked in. Returns its settings file.
    std::string writeBuild(const std::string& name, const json& scene) {
        namespace fs = std::filesystem;
        const fs::path dir = fs::path(_dir) / name;
        fs::create_directories(dir / "scenes");
        for (const char* shared : {"sprites", "sounds", "fonts"})
            fs::create_directory_symlink(fs::absolute(fs::path("assets") / shared), dir / shared);
        fs::copy_file("assets/settings.json", dir / "settings.json");
        fs::copy_file("assets/scenes/logo.json", dir / "scenes" / "logo.json");
        std::ofstream(dir / "scenes" / "room.json") << scene.dump();
        return (dir / "settings.json").string();
    }
    std::string _dir;
};

TEST_F(SolverCli, EachVariantEscapesByItsOwnWalkthroughOrNamesWhatIsNeverReached) {
    const std::string shipped = _dir + "/shipped.txt";
    ASSERT_EQ(invoke("--solve > " + shipped).status, 0);
    const std::string shipped_script = readAll(shipped);
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        json scene = room();
        v.edit(scene);
        const std::string file = write(v.name, scene);
        const std::string out = _dir + "/" + v.name + ".txt";
        const testing_support::Outcome solved = invoke("--solve --scene " + file + " > " + out);
        const std::string text = readAll(out);
        if (!v.why.empty()) {
            EXPECT_EQ(solved.status, 2);
            // One line, on standard error.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
            for (const char* part : v.why)
                EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
            continue;
        }
        ASSERT_EQ(solved.status, 0) << text;
        EXPECT_NE(text, shipped_script);
        EXPECT_NE(text.find("# scene: " + file), std::string::npos);
        const testing_support::Outcome played = invoke("--headless --script " + out);
        EXPECT_EQ(played.status, 0) << played.output;
    }
}

// --check of a room that cannot be escaped: its fault line says so and why, and the check fails.
TEST_F(SolverCli, CheckFailsARoomThatCannotBeEscaped) {
    json scene = room();
    kVariants[4].edit(scene);  // the stencil's placeholder under a cover
    const std::string file = write("covered_placeholder", scene);
    const testing_support::Outcome r = invoke("--check " + file);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(file + ": cannot be escaped from its start: no way out:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("needs shows Sword_Ph_Cover, which nothing in the room gives"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(": ok"), std::string::npos) << r.output;
}

// A room whose close-ups are all shut, with the key and three more items out on the walls: a
// player who takes a sixth item before the key has it land past the slot images that can be
// dragged, and no drop can make room. --check names that dead end; --solve still escapes.
TEST_F(SolverCli, CheckNamesTheDeadEndOfAFullStrip) {
    json scene = room();
    for (const char* opener :
         {"Wood_Board_Clue_View", "Dot_Group_View_", "Height_Puzzle_View", "Alukku_Board_View",
          "Roman_Chest_View", "Barrel_Close", "Puzzle_Swap_Clue_View", "Sword_Stenzil_Group_View"})
        object(scene, opener)["active"] = false;
    int x = -600;
    for (const auto& [item, wall] : {std::pair{"Sword_Piece_2", "BG_1"}, std::pair{"Dot_Scroll", "BG_3"},
                                     std::pair{"Left_Right_Scroll", "BG_3"}, std::pair{"key", "BG_3"}}) {
        json& o = object(scene, item);
        o["parent"] = wall;
        o["active"] = true;
        o["pos"] = {x, 250};
        x += 300;
    }
    const std::string file = write("full_strip", scene);
    // The search for dead ends is the build's check: the room's file alone is only proved
    // escapable from its start.
    EXPECT_EQ(invoke("--check " + file).status, 0);
    const testing_support::Outcome check = invoke("--check --settings " + writeBuild("full_strip", scene));
    EXPECT_EQ(check.status, 2);
    EXPECT_NE(check.output.find(
                  "/full_strip/scenes/room.json: dead end: no way out is left after taking Water_Bowl,"),
              std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("taking Dot_Scroll (holding: "), std::string::npos) << check.output;
    EXPECT_EQ(check.output.find("cannot be escaped"), std::string::npos) << check.output;
    const std::string out = _dir + "/full_strip.txt";
    ASSERT_EQ(invoke("--solve --scene " + file + " > " + out).status, 0);
    EXPECT_EQ(invoke("--headless --script " + out).status, 0);
}

TEST_F(SolverCli, AnUnknownSceneIsRefused) {
    const testing_support::Outcome r = invoke("--solve --scene 9");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("the build has no scene 9"), std::string::npos) << r.output;
}

}  // namespace
