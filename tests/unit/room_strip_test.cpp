// The inventory strip: the refresh, the clearing step, the count labels and the scene start.
#include <gtest/gtest.h>

#include "room_test_support.h"

using room_testing::Room;

namespace {

// One more icon than there are slot images. The order matters: the portion is eighth and the key
// ninth, which the overflow test relies on. The diamond is left out because it brings the count
// labels into play.
const char* kNine[] = {"Water_Bowl_Icon", "Height_Scroll_Icon", "Sword_1_Icon", "Sword_2_Icon",
                       "Sword_3_Icon", "Dot_Scroll_Clue_Icon", "Left_Right_Clue_Icon", "Portion_Icon",
                       "Key_Icon"};

// Slot images are numbered from 1, while Slots is indexed from 0.
std::string slotSprite(const Room& r, int k) { return r.img("slot_" + std::to_string(k)).sprite; }

}  // namespace

TEST(RoomStrip, StartClearsSlotColoursButKeepsTheirSprites) {
    Room r({}, false);
    // Slot 3 is used because an empty strip has its first image cleared each frame, which would
    // wipe a sprite set on slot 1.
    r.img("slot_3").sprite = "Dot";
    r.img("slot_3").colour = engine::Colour::white();
    // Raised before the first frame, so that the check below shows the start lowering it.
    r.ms->Zoom_Window_Call = true;
    r.frames(1);
    EXPECT_FALSE(r.ms->Zoom_Window_Call);
    EXPECT_EQ(slotSprite(r, 3), "Dot");
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(r.img("slot_" + std::to_string(k)).colour, engine::Colour::clear());
    EXPECT_FALSE(r.active("Notification_"));
    EXPECT_FLOAT_EQ(r.obj("Scroll_Bar").get<engine::Scrollbar>()->value, 1.0f);
    EXPECT_FALSE(r.finished());
    EXPECT_EQ(std::get<engine::Vec2>(r.field("hotSpot")), (engine::Vec2{0, 0}));
}

TEST(RoomStrip, RemovalFromTheMiddleClosesTheGapWithinAFixedStepAndAFrame) {
    Room r;
    r.hold({"Water_Bowl_Icon", "Sword_1_Icon", "Sword_2_Icon"});
    r.frames(1);
    ASSERT_EQ(slotSprite(r, 3), "Sword_Piece_2_Icon");
    // Three entries become two: the sword pieces move down to images 1 and 2, and image 3, now
    // just past the end, has to be blanked.
    r.ms->Slots.erase(r.ms->Slots.begin());
    r.frames(2);  // at least one fixed step and one frame
    EXPECT_EQ(slotSprite(r, 1), "Sword_Piece_1-Icon");
    EXPECT_EQ(slotSprite(r, 2), "Sword_Piece_2_Icon");
    EXPECT_EQ(slotSprite(r, 3), "");
    EXPECT_EQ(r.img("slot_3").colour, engine::Colour::clear());
    EXPECT_EQ(r.img("slot_1").colour, engine::Colour::white());
}

TEST(RoomStrip, EightEntriesFillEveryImageAndANinthWaitsForRoom) {
    Room r;
    std::vector<std::string> nine(std::begin(kNine), std::end(kNine));
    r.hold({nine.begin(), nine.begin() + 8});
    r.img("slot_8").sprite = "stale";
    // The step clears the image after the last entry, and with eight entries there is no ninth
    // image. The "stale" mark shows that slot 8 is not cleared instead.
    r.ms->remove_Sprite();  // eight entries: nothing to clear
    EXPECT_EQ(slotSprite(r, 8), "stale");
    r.hold(nine);
    EXPECT_EQ(slotSprite(r, 8), "portion_Icon");
    // Taking out the first entry moves the key from ninth to eighth. No frame runs here, so the
    // refresh is called directly.
    r.ms->Slots.erase(r.ms->Slots.begin());
    r.ms->add_Sprite();
    EXPECT_EQ(slotSprite(r, 8), "key-icon");  // the ninth comes into view
}

TEST(RoomStrip, AnIconWithoutSpriteLeavesItsSlotImageAsItWas) {
    Room r;
    r.img("slot_2").sprite = "old";
    r.img("Sword_1_Icon").sprite = "";
    // The iconless entry still takes up the second place; the refresh skips copying its empty
    // sprite, so the image keeps "old".
    r.ms->Slots = {&r.img("Water_Bowl_Icon"), &r.img("Sword_1_Icon")};
    r.ms->add_Sprite();
    EXPECT_EQ(slotSprite(r, 1), "waterBowl-Icon");
    EXPECT_EQ(slotSprite(r, 2), "old");
}

TEST(RoomStrip, TwoRemovalsBetweenFramesClearOnlyTheImagePastTheNewEnd) {
    Room r;
    r.hold({"Water_Bowl_Icon", "Sword_1_Icon", "Sword_2_Icon"});
    // With one entry left, the clearing step blanks image 2 and no other, so image 3 keeps its
    // picture after this single call.
    r.ms->Slots.resize(1);
    r.ms->remove_Sprite();
    EXPECT_EQ(slotSprite(r, 2), "");
    EXPECT_EQ(slotSprite(r, 3), "Sword_Piece_2_Icon");
}

TEST(RoomStrip, EmptyStripClearsSlotOneEveryFrame) {
    Room r;
    // With no entries, the image just past the end is slot 1.
    r.img("slot_1").sprite = "x";
    r.img("slot_1").colour = engine::Colour::white();
    r.frames(1);
    EXPECT_EQ(slotSprite(r, 1), "");
    EXPECT_EQ(r.img("slot_1").colour, engine::Colour::clear());
}

TEST(RoomStrip, PickupAppendsEvenAnIconAlreadyHeld) {
    Room r;
    r.ms->pickup(&r.img("Sword_1_Icon"));
    r.ms->pickup(&r.img("Sword_1_Icon"));
    // Slots may hold the same icon twice, and each entry fills an image of its own.
    EXPECT_EQ(r.ms->Slots.size(), 2u);
    EXPECT_FALSE(r.active("Sword_1_Icon"));
    r.frames(2);
    EXPECT_EQ(slotSprite(r, 1), "Sword_Piece_1-Icon");
    EXPECT_EQ(slotSprite(r, 2), "Sword_Piece_1-Icon");
    // A null icon is ignored and adds no entry.
    r.ms->pickup(nullptr);
    EXPECT_EQ(r.ms->Slots.size(), 2u);
}

TEST(RoomStrip, DiamondCountShowsBesideTheDiamondOnly) {
    Room r;
    // Set before the icon is held, because a frame that finds the count at zero takes the diamond
    // out of the strip.
    r.ms->Diamond_Count = 2;
    r.hold({"Water_Bowl_Icon", "Sword_1_Icon", "Pink_Diamond_Icon"});
    r.frames(1);
    // The diamond is the third entry, so its count goes to the third label, and the other five are
    // hidden.
    EXPECT_EQ(r.label("Sl__3_Count").text, "2");
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(r.active("Sl__" + std::to_string(k) + "_Count"), k == 3) << k;
}

TEST(RoomStrip, DiamondInSlotSevenBlanksEveryCountLabel) {
    Room r;
    r.ms->Diamond_Count = 1;
    // Old text in each label, so that the blanking can be seen.
    for (int k = 1; k <= 6; ++k) r.label("Sl__" + std::to_string(k) + "_Count").text = "9";
    // The diamond is seventh, but there are only six labels, so none can show its count. The texts
    // are emptied while the labels stay active.
    r.hold({"Water_Bowl_Icon", "Sword_1_Icon", "Sword_2_Icon", "Sword_3_Icon", "Portion_Icon", "Key_Icon",
            "Pink_Diamond_Icon"});
    r.frames(1);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(r.label("Sl__" + std::to_string(k) + "_Count").text, "") << k;
        EXPECT_TRUE(r.active("Sl__" + std::to_string(k) + "_Count")) << "shown state untouched";
    }
}

TEST(RoomStrip, LastDiamondPlacedTakesTheIconOutAndTheStripCloses) {
    Room r;
    r.ms->Diamond_Count = 1;
    r.hold({"Pink_Diamond_Icon", "Sword_1_Icon"});
    r.frames(1);
    ASSERT_EQ(r.label("Sl__1_Count").text, "1");
    // The icon is still in Slots here; the frames that follow must drop it, move the sword to
    // image 1 and blank image 2.
    r.ms->Diamond_Count = 0;
    r.frames(2);
    EXPECT_EQ(r.ms->Slots.size(), 1u);
    EXPECT_EQ(slotSprite(r, 1), "Sword_Piece_1-Icon");
    EXPECT_EQ(slotSprite(r, 2), "");
    EXPECT_EQ(r.label("Sl__1_Count").text, "");
}
