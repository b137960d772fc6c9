// The walls as a player sees them in the shipped room: each lock's copy on its wall agrees
// with its close-up before and after the puzzle is solved (WallMirror), what lies in an open
// chest draws under the chest's front, the torches' flames burn on under the menu's windows,
// and the sliders' handles stay on their tracks, level with their numbers.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "puzzles/ButterflyScript.h"
#include "puzzles/Dot_Button_ID.h"
#include "puzzles/FlowerScript.h"
#include "puzzles/swap_puzzle.h"
#include "room/wall_mirror.h"
#include "room_test_support.h"

namespace {

using room_testing::Room;

// The room is built straight into the caller's variable, with no copy or move. That matters
// because its constructor hands the engine the addresses of the room's own log, audio and ads
// members.
Room shippedRoom() { return Room(room_testing::fixtureText("../../assets/scenes/room.json")); }

// The sprite drawn last in o's subtree: what a piece shows (a tile's face over its tile).
std::string shownSprite(const engine::SceneObject* o) {
    // Starts from the object's own sprite and lets each child's non-empty answer replace it, so
    // the last child that shows something wins. A tile with sprite A and a face child with sprite
    // B gives B; a child without an image changes nothing, and a subtree without images gives an
    // empty string.
    std::string s;
    if (const auto* img = o->get<engine::ImageWidget>(); img && !img->sprite.empty()) s = img->sprite;
    for (std::size_t i = 0; i < o->childCount(); ++i)
        if (std::string c = shownSprite(o->child(i)); !c.empty()) s = c;
    return s;
}

// --- The two swap puzzles -------------------------------------------------------------------

// The scene's one swap puzzle of `kind`; the group names its pieces' close-up.
SwapPuzzleManager& manager(Room& r, const char* kind, const char* group) {
    // A component that is missing and one of another type both come out of the cast as null, and
    // fall through to the failure below.
    if (auto* m = dynamic_cast<SwapPuzzleManager*>(r.engine->scene()->single(kind))) return *m;
    ADD_FAILURE() << "no " << kind << " for " << group;
    // The function must return a reference and has none to give, so the whole test program stops
    // here, after the failure has been recorded.
    std::abort();
}

// Sorts the pieces into their targets' order by neighbour swaps, through the pieces' clicks.
void solveSwap(Room& r, const char* kind, const char* group) {
    SwapPuzzleManager& m = manager(r, kind, group);
    const int n = static_cast<int>(m.sets.size());
    // Each node in sets holds the piece lying there as child 0 and its target mark as child 1. The
    // piece is looked up anew on each call, because a swap changes which piece a node holds.
    const auto piece = [&](int p) -> engine::SceneObject* { return m.sets[p]->child(0); };
    // The node whose mark has the piece's colour id is where the piece belongs. A piece without a
    // matching mark gets -1 and so sorts before the others.
    const auto target = [&](const engine::SceneObject* pc) {
        const int colour = pc->get<ButterflyScript>()->butterflyColorId;
        for (int p = 0; p < n; ++p) {
            const engine::SceneObject* mark = m.sets[p]->child(1);
            if (mark->get<FlowerScript>()->flowerColorId == colour) return p;
        }
        return -1;
    };
    // A bubble sort on target positions: n passes of neighbour swaps are enough for any starting
    // order. Targets 2 0 1 become 0 2 1 and then 0 1 2 within the first pass. Both loops stop as
    // soon as the puzzle reports itself solved, so no click reaches a finished puzzle.
    for (int pass = 0; pass < n && !m.Solved; ++pass)
        for (int p = 0; p + 1 < n && !m.Solved; ++p)
            if (target(piece(p)) > target(piece(p + 1))) {
                // Both pieces are fetched before the first click, so nothing that click does can
                // change which piece the second one names. The two clicks together make one swap.
                engine::SceneObject* a = piece(p);
                engine::SceneObject* b = piece(p + 1);
                m.ButterflyClicked(a);
                m.ButterflyClicked(b);
            }
    // A failed ASSERT leaves only this function, so the calling test still runs its next steps and
    // may report further failures.
    ASSERT_TRUE(m.Solved) << group;
}

// The wall's symbols read left to right are the close-up's pieces in their positions.
testing::AssertionResult sameOrder(Room& r, const char* kind, const char* group, const char* wall_prefix) {
    const SwapPuzzleManager& m = manager(r, kind, group);
    // The close-up is read in the order of sets, the wall by the copies' x positions; the two
    // lists of sprite names must then be equal item by item.
    std::vector<std::string> close_up, wall;
    for (const engine::SceneObject* node : m.sets) close_up.push_back(shownSprite(node->child(0)));
    std::vector<const engine::SceneObject*> copies;
    // The copies' names count from 1 up to the number of nodes. A missing copy makes obj throw, so
    // a short wall cannot pass as a match.
    for (std::size_t k = 1; k <= m.sets.size(); ++k) copies.push_back(&r.obj(wall_prefix + std::to_string(k)));
    // The number in a copy's name need not be its place on the wall, so the order comes from where
    // each copy stands now.
    std::sort(copies.begin(), copies.end(),
              [](auto* a, auto* b) { return a->position().x < b->position().x; });
    for (const auto* c : copies) wall.push_back(r.img(c->name()).sprite);
    if (close_up == wall) return testing::AssertionSuccess();
    auto joined = [](const std::vector<std::string>& v) {
        std::string s;
        for (const auto& x : v) s += x + " ";
        return s;
    };
    return testing::AssertionFailure() << "close-up " << joined(close_up) << "| wall " << joined(wall);
}

// --- The other locks --------------------------------------------------------------------------

constexpr int kDotPattern[] = {1, 4, 7, 8, 9, 11, 14, 17, 19, 23, 25};

// A pressed stud is recognised on the wall by its scale alone: anything below 1 counts as pressed.
// The first stud that differs from its button is named in the failure.
testing::AssertionResult dotsAgree(Room& r) {
    for (int k = 1; k <= 27; ++k) {
        const std::string n = std::to_string(k);
        const bool pressed = r.obj("Dot_" + n).get<Dot_Button_ID>()->Clicked;
        const bool wall_pressed = r.obj("Dot_Lock_Stud_" + n).localScale().x < 1.0f;
        if (pressed != wall_pressed) return testing::AssertionFailure() << "stud " << k;
    }
    return testing::AssertionSuccess();
}

// A knob's height up its groove, 0 at the bottom and 1 at the top.
float heightOn(const engine::SceneObject& knob, const engine::SceneObject& track) {
    // Positions are middles and y grows downwards, hence the subtraction from one half. On a track
    // 200 high with its middle at y 400, a knob at 300 gives 1, at 400 gives 0.5 and at 500 gives
    // 0. Dividing by the track's own height makes the large close-up and the small wall copy
    // comparable.
    return 0.5f - (knob.position().y - track.position().y) / track.size().y;
}

testing::AssertionResult slidersAgree(Room& r) {
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        const float close_up = heightOn(r.obj("Height_" + n + "_Handle"), r.obj("Height_" + n + "_Track"));
        const float wall = heightOn(r.obj("Height_Lock_Knob_" + n), r.obj("Height_Lock_Groove_" + n));
        // The two heights are fractions of their own tracks, so the tolerance is one hundredth of
        // a track's height, whatever its size in pixels.
        if (std::abs(close_up - wall) > 0.01f)
            return testing::AssertionFailure() << "slider " << k << ": close-up " << close_up << ", wall " << wall;
    }
    return testing::AssertionSuccess();
}

// Each pair is shown on the wall exactly when (or, with `inverse`, exactly unless) the
// close-up's object is.
testing::AssertionResult shownTogether(Room& r, std::vector<std::pair<std::string, std::string>> pairs,
                                       bool inverse = false) {
    // Compares each object's own active flag and not whether its parents are shown, so a closed
    // close-up still counts with the state it holds. With inverse the wall's flag is flipped
    // first: a lid that is on matches an open lid that is off.
    for (const auto& [close_up, wall] : pairs)
        if (r.obj(close_up).active() != (r.obj(wall).active() != inverse))
            return testing::AssertionFailure() << close_up << " and " << wall;
    return testing::AssertionSuccess();
}

// One lock's case. The agree check runs both before and after solve, so it must hold in either
// state. The solve step returns nothing, which is what allows fatal ASSERT checks inside it.
struct WallRow {
    const char* name;
    const char* wall;  // the operation that shows the lock's wall
    std::function<void(Room&)> solve;
    std::function<testing::AssertionResult(Room&)> agree;
};

const WallRow kWallRows[] = {
    {"symbols", "Goto_4th_BG",
     [](Room& r) {
         r.ms->Wood_Symbol_Clue_Viewed = true;
         solveSwap(r, "ButterFlyPuzzleManager", "Puzzle_Swap_Clue_Group");
     },
     [](Room& r) { return sameOrder(r, "ButterFlyPuzzleManager", "Puzzle_Swap_Clue_Group", "Swap_Lock_Symbol_"); }},
    {"numerals", "Goto_3rd_BG",
     [](Room& r) {
         r.ms->Alukku_Clue_Reveal = true;
         solveSwap(r, "Roman_Puzzle_Manager", "Roman_Chest_Puzzle_Group");
     },
     [](Room& r) { return sameOrder(r, "Roman_Puzzle_Manager", "Roman_Chest_Puzzle_Group", "Roman_Lock_Tile_"); }},
    {"dots", "Goto_1st_BG",
     [](Room& r) {
         r.ms->Dot_Clue_Viewed = true;
         // Presses 11 of the 27 studs through their own click handler, so the later comparison
         // meets both pressed and unpressed studs.
         for (int k : kDotPattern) r.obj("Dot_" + std::to_string(k)).get<Dot_Button_ID>()->Click();
         r.op("Dot_Check");
         ASSERT_TRUE(r.active("Dot_Chest_Open"));
     },
     dotsAgree},
    {"sliders", "Goto_2nd_BG",
     [](Room& r) {
         // In play, a tap on the held height scroll sets this flag; the row sets it directly and
         // needs no scroll.
         r.ms->Height_CLue_Viewed = true;
         const float heights[] = {3, 5, 2, 3, 4};
         // The array counts from 0 and the sliders from 1, so Height_1 gets 3, Height_2 gets 5 and
         // so on.
         for (int k = 0; k < 5; ++k) r.obj("Height_" + std::to_string(k + 1)).get<engine::SliderWidget>()->setValue(heights[k]);
         r.op("Height_Puzzle_Check");
         ASSERT_TRUE(r.active("Portion_Chest_Open"));
     },
     slidersAgree},
    {"stencil and trunk", "Goto_4th_BG",
     [](Room& r) {
         // The objects' active flags are what the wall comparison reads, while the script keeps
         // its own Placed flags. Both are set by hand here, since no piece is actually dropped.
         for (int k = 1; k <= 3; ++k) r.obj("Sword_Pice_" + std::to_string(k) + "_Active").setActive(true);
         r.ms->Sword_1_Placed = r.ms->Sword_2_Placed = r.ms->Sword_3_Placed = true;
         r.op("Sword_Stenzil_Puzzle_Check");
         ASSERT_FALSE(r.obj("Trunk_Lid").active());
     },
     [](Room& r) {
         // The lid is compared only once the three pieces agree; otherwise the pieces' failure is
         // returned, so its message is not lost. The lid pair is inverse because the wall shows an
         // open lid while the close-up's closed one is off.
         auto pieces = shownTogether(r, {{"Sword_Pice_1_Active", "Stencil_Wall_Piece_1"},
                                         {"Sword_Pice_2_Active", "Stencil_Wall_Piece_2"},
                                         {"Sword_Pice_3_Active", "Stencil_Wall_Piece_3"}});
         return pieces ? shownTogether(r, {{"Trunk_Lid", "Trunk_Lid_Open"}}, true) : pieces;
     }},
    {"barrel, one diamond set", "Goto_4th_BG",
     [](Room& r) {
         // Only one of the two diamonds is set, so the check after solving covers a gem that shows
         // and a gem that does not.
         r.obj("Diamond_1_Active").setActive(true);
         r.ms->Diamond_1_Placed = true;
     },
     [](Room& r) {
         return shownTogether(r, {{"Diamond_1_Active", "Barrel_Lid_Gem_1"}, {"Diamond_2_Active", "Barrel_Lid_Gem_2"}});
     }},
    {"tablet", "Goto_3rd_BG",
     [](Room& r) {
         r.op("Alukku_Board_View");
         r.ms->Alukku_Fade->Play(Main_Script::kAlukkuFadeState);
         // About 156 frames of a sixtieth of a second, enough for the fade to end with its object
         // switched off, as the ASSERT below confirms. The window is closed before the comparison.
         r.run(2.6);
         r.op("Zoom_Window_Exit");
         ASSERT_FALSE(r.obj("Alukku_Fade").active());
     },
     [](Room& r) { return shownTogether(r, {{"Alukku_Fade", "Alukku_Wall_Mud"}}); }},
    {"pedestal", "Goto_2nd_BG",
     // What pouring the potion shows: the eye lock's two buttons.
     [](Room& r) { r.obj("Left_Green_Button").setActive(true); },
     [](Room& r) { return shownTogether(r, {{"Left_Green_Button", "Portion_Ph_Ring"}}, true); }},
};

TEST(RoomWalls, EachLockOnItsWallAgreesWithItsCloseUpBeforeAndAfterItIsSolved) {
    for (const WallRow& row : kWallRows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new room, so nothing solved in one row carries over into the next.
        Room r = shippedRoom();
        r.op(row.wall);
        // The wall's copies follow their sources in the mirror's Update, so a frame must pass
        // after the wall is shown, and again after solving, before the two sides are compared.
        r.frames(1);
        EXPECT_TRUE(row.agree(r)) << "before";
        row.solve(r);
        r.frames(1);
        EXPECT_TRUE(row.agree(r)) << "after";
    }
}

// The solved order is what the wall then shows (not only "the same as the close-up").
TEST(RoomWalls, ASolvedSwapLockShowsItsSolvedOrderOnTheWall) {
    Room r = shippedRoom();
    r.op("Goto_3rd_BG");
    r.ms->Alukku_Clue_Reveal = true;
    solveSwap(r, "Roman_Puzzle_Manager", "Roman_Chest_Puzzle_Group");
    r.frames(1);
    std::vector<std::pair<float, std::string>> tiles;
    for (int k = 1; k <= 6; ++k) {
        const std::string n = "Roman_Lock_Tile_" + std::to_string(k);
        tiles.push_back({r.obj(n).position().x, r.img(n).sprite});
    }
    // Pairs sort by their first member, so the tiles end up left to right by x; the sprite name
    // would matter only between equal positions.
    std::sort(tiles.begin(), tiles.end());
    const char* solved[] = {"Roman_4", "Roman_2", "Roman_6", "Roman_1", "Roman_5", "Roman_3"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tiles[i].second, solved[i]) << i;
}

// --- What the mirror takes, on a small scene ---------------------------------------------------

const char* kMirrorScene = R"({"objects": [
  {"name": "CloseUp", "pos": [500, 500], "size": [400, 200]},
  {"name": "Piece", "parent": "CloseUp", "pos": [100, -50], "size": [40, 40], "scale": 0.5,
   "components": {"ImageWidget": {"sprite": "Dot", "colour": [1, 0, 0, 0.5]}}},
  {"name": "Lid", "parent": "CloseUp", "active": false},
  {"name": "Wall", "pos": [100, 100], "size": [40, 20], "components": {"WallMirror": {
     "sources": ["Piece", "Lid"], "copies": ["Copy", "OpenLid"], "active": true, "inverse": true,
     "position": true, "scale": true, "colour": true, "sourceFrame": "CloseUp", "copyFrame": "Wall"}}},
  {"name": "Copy", "parent": "Wall", "size": [4, 4], "components": {"ImageWidget": {"sprite": "Dot"}}},
  {"name": "OpenLid", "parent": "Wall", "active": false}
]})";

TEST(WallMirror, ACopyTakesItsSourcesPlaceScaledScaleColourAndShownState) {
    engine::LoadResult res = engine::SceneLoader::loadText(kMirrorScene, "mirror.json", app::registry());
    ASSERT_TRUE(res.scene) << (res.faults.empty() ? "" : res.faults[0].text());
    engine::Scene& s = *res.scene;
    s.find("CloseUp")->setActive(false);  // a closed close-up still holds the state
    // There is no engine here to run frames, so the test calls Start and then Update itself.
    // OpenLid is off in the scene text, so it can be found on later only if the mirror switched it
    // on.
    engine::Component& mirror = *s.single("WallMirror");
    mirror.Start();
    mirror.Update();
    const engine::SceneObject& copy = *s.find("Copy");
    // (100, -50) from the middle of a 400x200 frame is (10, -5) from the middle of 40x20.
    EXPECT_FLOAT_EQ(copy.position().x, 110.0f);
    EXPECT_FLOAT_EQ(copy.position().y, 95.0f);
    // The scale is taken over as it is: it stays 0.5 and is not shrunk by the frames' ratio of one
    // tenth, which applies to the position only.
    EXPECT_FLOAT_EQ(copy.localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(copy.get<engine::ImageWidget>()->colour.a, 0.5f);
    // Inverse: the open lid shows while the lid is off; the piece is on, so its copy is hidden.
    EXPECT_TRUE(s.find("OpenLid")->active());
    EXPECT_FALSE(copy.active());
}

TEST(WallMirror, ListsOfDifferentLengthsOrPlacesWithoutFramesAreFaults) {
    const struct {
        const char* mirror;
        const char* fault;
    } cases[] = {
        {R"("sources": ["A", "B"], "copies": ["A"])", "expected as many copies as sources (2), got 1"},
        {R"("sources": ["A"], "copies": ["B"], "position": true)", "position needs a sourceFrame"},
    };
    for (const auto& c : cases) {
        // The case's text is spliced into the WallMirror object, and the closing brackets then end
        // that object, the components, object M, the list and the scene in turn.
        const std::string scene = std::string(R"({"objects": [{"name": "A"}, {"name": "B"},
            {"name": "M", "components": {"WallMirror": {)") + c.mirror + "}}}]}";
        engine::LoadResult res = engine::SceneLoader::loadText(scene, "mirror.json", app::registry());
        bool found = false;
        // Faults are collected while loading, before any Start. The expected words may stand
        // anywhere in any fault's text, and other faults beside them do not matter.
        for (const auto& f : res.faults) found = found || f.text().find(c.fault) != std::string::npos;
        EXPECT_TRUE(found) << c.fault;
    }
}

// --- Draw order and the art's geometry -----------------------------------------------------------

std::ptrdiff_t drawIndex(Room& r, const std::string& name) {
    // Objects later in the scene's order are drawn over earlier ones, so a smaller index means
    // further back. An unknown name throws in obj instead of yielding an index.
    const auto& order = r.engine->scene()->ordered();
    return std::find(order.begin(), order.end(), &r.obj(name)) - order.begin();
}

TEST(RoomWalls, WhatLiesInAnOpenChestDrawsUnderTheChestsFront) {
    Room r = shippedRoom();
    const struct {
        const char* item;
        const char* chest;
    } rows[] = {{"Left_Right_Scroll", "Dot_Chest_Open"}, {"Portion", "Portion_Chest_Open"},
                {"Pink_Diamond_2", "Roman_Chest_Open"}, {"PinK_Diamond_1", "Bg_4_Chest_Open"}};
    for (const auto& row : rows) {
        const std::string front = std::string(row.chest) + "_Front";
        // Together these two checks place the item between the chest and its separate front image:
        // over the first and under the second.
        EXPECT_LT(drawIndex(r, row.chest), drawIndex(r, row.item)) << row.item;
        EXPECT_LT(drawIndex(r, row.item), drawIndex(r, front)) << row.item;
        EXPECT_EQ(r.img(front).sprite, "Chest_Open_Front");
        // The item shows above the front board, whose top edge is 150 px into the chest.
        const engine::SceneObject& chest = r.obj(row.chest);
        // Subtracting half the height from the middle gives the chest's top edge. A chest 300 high
        // at y 500 has its top at 350 and its board's top at 500, so the item's top edge must lie
        // above 460 to show by more than 40 px.
        const float board_top = chest.position().y - chest.size().y / 2 + 150;
        const engine::SceneObject& item = r.obj(row.item);
        EXPECT_LT(item.position().y - item.size().y / 2, board_top - 40) << row.item;
    }
}

TEST(RoomWalls, TheFlamesBurnOnUnderEveryWindowOfTheMenuWhileTheFireEffectsGoOut) {
    const struct {
        const char* window;
        std::function<void(Room&)> open;
    } rows[] = {
        {"pause", [](Room& r) { r.engine->scene()->single("UI_script")->call("Pause"); }},
        {"how to play", [](Room& r) { r.engine->scene()->single("UI_script")->call("Instruction_Window"); }},
        {"exit warning", [](Room& r) { r.engine->scene()->single("UI_script")->call("Exit_Warning"); }},
        {"credits", [](Room& r) { r.op("Credits_Window_"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window);
        // A new room for each window, so only the window under test has been opened.
        Room r = shippedRoom();
        r.op("Goto_2nd_BG");
        row.open(r);
        r.frames(1);
        for (const char* flame : {"Bg_2_Flame_1", "Bg_2_Flame_2"}) EXPECT_TRUE(r.active(flame)) << flame;
        for (const char* fire : {"Bg_2_Fire_1", "Bg_2_Fire_2"}) EXPECT_FALSE(r.active(fire)) << fire;
        // The flames draw under the window, as the wall does.
        EXPECT_LT(drawIndex(r, "Bg_2_Flame_1"), drawIndex(r, "Pause_Window"));
    }
}

TEST(RoomWalls, EachSliderValueSetsItsHandleOnItsTrackLevelWithItsNumber) {
    Room r = shippedRoom();
    for (int k = 1; k <= 5; ++k) {
        const std::string n = "Height_" + std::to_string(k);
        auto* slider = r.obj(n).get<engine::SliderWidget>();
        const engine::SceneObject& handle = r.obj(n + "_Handle");
        const engine::SceneObject& track = r.obj(n + "_Track");
        for (int v = 1; v <= 5; ++v) {
            // The handle is read right after the value is set, with no frame in between, so
            // setValue itself has to move it.
            slider->setValue(static_cast<float>(v));
            // All five sliders are measured against the same five number labels, so equal values
            // also put their handles at equal heights.
            const engine::SceneObject& number = r.obj("Height_Level_" + std::to_string(v));
            EXPECT_FLOAT_EQ(handle.position().y, number.position().y) << n << " at " << v;
            // The handle's edges, not just its middle, must stay within the track, and touching an
            // end is allowed. A handle 40 high on a track 200 high may sit at most 80 from the
            // track's middle.
            EXPECT_GE(handle.position().y - handle.size().y / 2, track.position().y - track.size().y / 2)
                << n << " at " << v << " pokes above its track";
            EXPECT_LE(handle.position().y + handle.size().y / 2, track.position().y + track.size().y / 2)
                << n << " at " << v << " hangs below its track";
        }
    }
}

}  // namespace
