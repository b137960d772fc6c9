// Opening the three clue scrolls from the strip.
#include <gtest/gtest.h>

#include "room_test_support.h"

using room_testing::Room;

TEST(RoomClueViews, EachClueOpensItsViewAndIsRecordedAsSeen) {
    struct Case {
        const char* icon;
        const char* view;
        bool Main_Script::*viewed;
    };
    const Case cases[] = {
        {"Height_Scroll_Icon", "Height_Scroll_Zoom_View", &Main_Script::Height_CLue_Viewed},
        {"Dot_Scroll_Clue_Icon", "Dot_Clue_Zoom", &Main_Script::Dot_Clue_Viewed},
        {"Left_Right_Clue_Icon", "Left_Right_Clue_Zoom", &Main_Script::Left_Right_Clue_Viewed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        Room r;
        r.hold({"Water_Bowl_Icon", "Sword_1_Icon", "Sword_2_Icon", "Sword_3_Icon", "Portion_Icon", c.icon});
        r.op("StaticView_Slot_6");
        EXPECT_TRUE(r.active(c.view));
        EXPECT_TRUE(r.active("Zoom_Window_Image"));
        EXPECT_TRUE(r.ms->Zoom_Window_Call);
        EXPECT_TRUE(r.ms->*c.viewed);
        EXPECT_EQ(r.played("Click_1"), 1u);

        // While a window is open a tap does nothing at all, not even the click.
        r.op("StaticView_Slot_6");
        EXPECT_EQ(r.played("Click_1"), 1u);

        // Closing the view and losing the item leave the clue seen.
        r.op("Zoom_Window_Exit");
        EXPECT_FALSE(r.active(c.view));
        r.hold({});
        EXPECT_TRUE(r.ms->*c.viewed);
    }
}

TEST(RoomClueViews, SlotsSevenAndEightOpenOnlyTheHeightClue) {
    Room r;
    r.hold({"Water_Bowl_Icon", "Sword_1_Icon", "Sword_2_Icon", "Sword_3_Icon", "Portion_Icon", "Key_Icon",
            "Dot_Scroll_Clue_Icon", "Left_Right_Clue_Icon"});
    r.op("StaticView_Slot_7");
    r.op("StaticView_Slot_8");
    EXPECT_FALSE(r.ms->Zoom_Window_Call);
    EXPECT_FALSE(r.ms->Dot_Clue_Viewed || r.ms->Left_Right_Clue_Viewed);

    // Once earlier items are used up the dot clue moves into slot image 6 and opens there.
    r.ms->Slots.erase(r.ms->Slots.begin());
    r.ms->add_Sprite();
    r.op("StaticView_Slot_6");
    EXPECT_TRUE(r.ms->Dot_Clue_Viewed);
    r.op("Zoom_Window_Exit");

    r.hold({"Water_Bowl_Icon", "Sword_1_Icon", "Sword_2_Icon", "Sword_3_Icon", "Portion_Icon", "Key_Icon",
            "Water_Bowl_Icon", "Height_Scroll_Icon"});
    r.op("StaticView_Slot_8");
    EXPECT_TRUE(r.ms->Height_CLue_Viewed);
    EXPECT_TRUE(r.active("Height_Scroll_Zoom_View"));
}

TEST(RoomClueViews, OtherItemsAndEmptySlotsOpenNothing) {
    Room r;
    r.hold({"Water_Bowl_Icon"});
    for (int k = 1; k <= 8; ++k) r.op("StaticView_Slot_" + std::to_string(k));
    EXPECT_FALSE(r.ms->Zoom_Window_Call);
    EXPECT_EQ(r.played("Click_1"), 0u);
}
