// Moving between the backgrounds, the fire effects, the zoom views and their exit, the swap
// puzzles' rewards, the cursor and the warning page.
#include <gtest/gtest.h>

#include "room_test_support.h"

using room_testing::Room;

namespace {

// The order fixes what each digit of the expected strings means: backgrounds first, then the two
// placeholders, then a pair of fires for each of the first three backgrounds. So "010001001100"
// reads as BG_2, Portion_Ph and both Bg_2 fires. Reordering the names means rewriting those
// strings.
const char* kColumns[] = {"BG_1",        "BG_2",        "BG_3",        "BG_4",
                          "Door_Ph",     "Portion_Ph",  "Bg_1_Fire_1", "Bg_1_Fire_2",
                          "Bg_2_Fire_1", "Bg_2_Fire_2", "Bg_3_Fire_1", "Bg_3_Fire_2"};

std::string shown(const Room& r) {
    std::string s;
    for (const char* c : kColumns) s += r.active(c) ? '1' : '0';
    return s;
}

}  // namespace

TEST(RoomNavigation, EachBackgroundShowsItselfItsPlaceholderAndItsFires) {
    const std::pair<const char*, const char*> rows[] = {
        {"Goto_1st_BG", "100000110000"},
        {"Goto_2nd_BG", "010001001100"},
        {"Goto_3rd_BG", "001010000011"},
        {"Goto_4th_BG", "000100000000"},
    };
    // One room serves all sixteen pairs, so anything an earlier move left active shows up as a
    // wrong digit later.
    Room r;
    // Every move from every background: each row sets all twelve objects, whatever came before.
    for (const auto& [from, from_expected] : rows)
        for (const auto& [to, expected] : rows) {
            r.op(from);
            // An ASSERT, because the second move proves nothing unless it starts from the right
            // background.
            ASSERT_EQ(shown(r), from_expected) << from;
            r.op(to);
            EXPECT_EQ(shown(r), expected) << from << " then " << to;
        }
    // Sixteen pairs of two moves make 32 clicks, so a move to the background already in view
    // clicks too.
    EXPECT_EQ(r.played("Click_1"), 32u);
    EXPECT_FALSE(r.ms->Zoom_Window_Call);
}

TEST(RoomNavigation, FiresFollowTheBackgroundInView) {
    Room r;
    r.op("Goto_2nd_BG");
    r.obj("Bg_1_Fire_1").setActive(true);  // left as it is by Fire_Active
    r.obj("Bg_2_Fire_1").setActive(false);
    r.op("Fire_Active");
    // Both Bg_2 fires are lit again, and the stray Bg_1 fire still gives the seventh digit:
    // lighting touches the current background's pair only.
    EXPECT_EQ(shown(r), "010001101100");
    r.op("Fire_Inactive");
    // Putting out is wider than lighting: the stray Bg_1 fire goes as well, while the background
    // and its placeholder stay.
    EXPECT_EQ(shown(r), "010001000000");
    r.op("Goto_4th_BG");
    r.op("Fire_Active");
    // The fourth background has no fires, so lighting them changes nothing.
    EXPECT_EQ(shown(r), "000100000000");
    r.op("Fire_Inactive");
    // The move lights the first background's fires by itself, even straight after Fire_Inactive.
    r.op("Goto_1st_BG");
    EXPECT_EQ(shown(r), "100000110000");
}

TEST(RoomNavigation, ViewsOpenTogetherAndOneExitClosesThemAll) {
    struct Case {
        const char* op;
        std::vector<const char*> shows;
    };
    const Case cases[] = {
        {"Wood_Board_Clue_View", {"Wood_Board_Clue"}},
        {"Puzzle_Swap_Clue_View", {"Puzzle_Swap_Clue_Group"}},
        {"Alukku_Board_View", {"Alukku_Board_Ph", "Alukku_Board_Zoom"}},
        {"Roman_Chest_View", {"Roman_Chest_Puzzle_Group"}},
        {"Barrel_Close_View", {"Diamonmd_Stenzil_View", "Diamond_Ph_1", "Diamond_Ph_2"}},
        {"Sword_Stenzil_Group_View", {"Sword_Stenzil_Group", "Sword_Ph"}},
        {"Dot_Group_View_", {"Dot_Puzzle_Group"}},
        {"Height_Puzzle_View", {"Height_Puzzle_Group"}},
    };
    Room r;
    // This background brings Door_Ph into view, which gives the exit something it must leave
    // alone.
    r.op("Goto_3rd_BG");
    for (const Case& c : cases) {
        // No view is closed before the next opens, so by the end of the loop all eight are open at
        // once.
        r.op(c.op);
        EXPECT_TRUE(r.ms->Zoom_Window_Call) << c.op;
        EXPECT_TRUE(r.active("Zoom_Window_Image")) << c.op;
        for (const char* o : c.shows) EXPECT_TRUE(r.active(o)) << c.op << ": " << o;
    }
    EXPECT_TRUE(r.ms->Wood_Symbol_Clue_Viewed);
    // None of the operations in the table is expected to show these three, so they are switched on
    // by hand to check that the exit closes them too.
    r.obj("Height_Scroll_Zoom_View").setActive(true);
    r.obj("Dot_Clue_Zoom").setActive(true);
    r.obj("Left_Right_Clue_Zoom").setActive(true);

    r.op("Zoom_Window_Exit");
    EXPECT_FALSE(r.ms->Zoom_Window_Call);
    for (const Case& c : cases)
        for (const char* o : c.shows) EXPECT_FALSE(r.active(o)) << o;
    for (const char* o : {"Zoom_Window_Image", "Height_Scroll_Zoom_View", "Dot_Clue_Zoom", "Left_Right_Clue_Zoom"})
        EXPECT_FALSE(r.active(o)) << o;
    EXPECT_TRUE(r.active("Door_Ph")) << "the background's placeholder stays";
    EXPECT_TRUE(r.ms->Wood_Symbol_Clue_Viewed) << "a clue once seen stays seen";
    // One move, eight views and one exit make ten clicks; the objects set by hand add none.
    EXPECT_EQ(r.played("Click_1"), 1u + std::size(cases) + 1u);
}

TEST(RoomNavigation, SwapPuzzleRewardsOpenTheChestAndMarkTheDiamonds) {
    Room r;
    // The operation starts with a small b and the object it shows with a capital, so the two names
    // are not interchangeable.
    r.op("bg_4_Chest_Open");
    EXPECT_TRUE(r.active("Bg_4_Chest_Open"));
    EXPECT_FALSE(r.active("Bg_4_Chest_Close"));
    EXPECT_TRUE(r.active("PinK_Diamond_1"));
    EXPECT_EQ(r.glows(), 1);
    r.op("Diamond_2_Glow");
    EXPECT_EQ(r.glows(), 2);
    EXPECT_FALSE(r.active("Pink_Diamond_2")) << "the scene makes the second diamond reachable";
    // One sound for the chest and one for the second diamond, matching the two glows.
    EXPECT_EQ(r.played("Magic_Audio"), 2u);
}

TEST(RoomNavigation, CursorOverTheRoomAndBackToTheDefault) {
    Room r;
    r.ms->mouse_texture = "Cursor_Hand";
    r.ms->hotSpot = {4, 2};
    r.ms->cursor_Mode = 1;
    r.op("OnPointerOver");
    EXPECT_EQ(r.engine->cursor().sprite, "Cursor_Hand");
    EXPECT_EQ(r.engine->cursor().hot_spot, (engine::Vec2{4, 2}));
    EXPECT_EQ(r.engine->cursor().mode, engine::CursorMode::Drawn);
    for (const char* op : {"OnPointerExit", "OnPointerDown"}) {
        // Puts the room's cursor back before each pass; otherwise OnPointerDown would be checked
        // against a cursor that OnPointerExit had already reset.
        r.op("OnPointerOver");
        r.op(op);
        EXPECT_EQ(r.engine->cursor().sprite, "") << op;
        EXPECT_EQ(r.engine->cursor().hot_spot, (engine::Vec2{0, 0})) << op;
        // The mode is Drawn over the room as well, so only the sprite and the hot spot tell the
        // two cursors apart.
        EXPECT_EQ(r.engine->cursor().mode, engine::CursorMode::Drawn) << op;
    }
}

TEST(RoomNavigation, CursorFollowsThePointerOverTheRoomObject) {
    Room r;
    r.ms->mouse_texture = "Cursor_Hand";
    r.engine->pointerMove({100, 100});
    // Here the engine's pointer events drive the change instead of a named operation, and a frame
    // runs after each before the cursor is read.
    r.frames(1);
    EXPECT_EQ(r.engine->cursor().sprite, "Cursor_Hand");
    r.engine->pointerLeave();
    r.frames(1);
    EXPECT_EQ(r.engine->cursor().sprite, "");
}

TEST(RoomNavigation, WarningPageOpensAndCloses) {
    Room r;
    r.op("Warning_Page_Open");
    EXPECT_TRUE(r.active("Warning_Page"));
    r.op("Warning_Page_Close");
    EXPECT_FALSE(r.active("Warning_Page"));
}
