// Tap to use in the shipped room: a tap on an item's slot selects it, the next tap on the room
// uses it there by the drop rules, and the strip, the same slot, a scroll or a drag cancel.
#include <gtest/gtest.h>

#include <functional>

#include "room/tap_to_use.h"
#include "room_test_support.h"

using engine::Vec2;
using room_testing::Room;

namespace {

struct TapRoom : Room {
    TapRoom() : Room(room_testing::fixtureText("../../assets/scenes/room.json")) {}

    void tap(Vec2 at) {
        engine->pointerDown(at);
        frames(1);
        engine->pointerUp(at);
        frames(1);
    }
    void tap(const std::string& name) { tap(obj(name).position()); }

    int selected() const {
        engine::Component* c = engine->scene()->single("TapToUse");
        return std::get<int>(c->schema().field("selected")->get(*c));
    }
    // Slot image k as drawn (its own scale stays 1: the raise is presentation).
    float scale(int k) const {
        const engine::SceneObject& o = obj("slot_" + std::to_string(k));
        EXPECT_EQ(o.localScale().x, 1.0f);
        return engine->scene()->cues().drawnTransform(o).scale().x / o.worldTransform().scale().x;
    }
    engine::Colour frameColour(int k) const {
        const engine::SceneObject& o = obj("slot_" + std::to_string(k) + "_parent");
        return engine->scene()->cues().drawnColour(o, o.get<engine::ImageWidget>()->colour);
    }
    bool home(int k) const {
        const std::string n = std::to_string(k);
        return obj("slot_" + n).position() == obj("Slot_" + n + "_Child").position();
    }
};

// The strip's left margin, beside the slots: the strip itself, not a slot.
constexpr Vec2 kStripMargin{1767, 400};

}  // namespace

TEST(RoomTapToUse, ATappedItemIsUsedWhereTheNextTapLands) {
    TapRoom r;
    r.op("Sword_Stenzil_Group_View");
    r.hold({"Sword_1_Icon", "Sword_3_Icon"});
    r.tap("slot_1");
    EXPECT_EQ(r.selected(), 1);
    EXPECT_FLOAT_EQ(r.scale(1), engine::lookShape(engine::LookKind::Raised).scale);
    EXPECT_TRUE(r.active("Use_Cover"));
    EXPECT_TRUE(r.active("Selection_Glow"));
    EXPECT_EQ(r.obj("Selection_Glow").position(), r.obj("slot_1").position());
    EXPECT_EQ(r.frameColour(1), engine::kGold);
    EXPECT_EQ(r.img("slot_1_parent").colour, engine::Colour::white()) << "lit as drawn only";
    EXPECT_TRUE(r.home(1)) << "a selected item stays in its slot";

    r.tap("Sword_Ph");  // the stencil's middle
    EXPECT_TRUE(r.ms->Sword_1_Placed);
    EXPECT_EQ(r.ms->Slots.size(), 1u);
    EXPECT_EQ(r.selected(), 0);
    EXPECT_FLOAT_EQ(r.scale(1), 1.0f);
    EXPECT_FALSE(r.active("Use_Cover"));
    EXPECT_FALSE(r.active("Selection_Glow"));
    EXPECT_EQ(r.img("slot_1_parent").colour, engine::Colour::white());
    EXPECT_TRUE(r.home(1));
    EXPECT_EQ(r.played("Drag_Audio"), 1u);

    // The next item, now in slot image 1, the same way, a little off the middle.
    r.tap("slot_1");
    r.tap(r.obj("Sword_Ph").position() + Vec2{0, 190});
    EXPECT_TRUE(r.ms->Sword_3_Placed);
    EXPECT_TRUE(r.ms->Slots.empty());
}

// A tap on the room that the item has no use for ends the selection: the item goes home unused
// and the tap goes on to what lies under it, as if nothing had been selected.
TEST(RoomTapToUse, ATapTheItemHasNoUseForGoesOnToTheRoom) {
    TapRoom r;
    r.op("Goto_3rd_BG");
    r.hold({"Sword_2_Icon", "Key_Icon"});
    r.tap("slot_1");
    r.tap("Door_Ph");
    EXPECT_EQ(r.ms->Slots.size(), 2u);
    r.run(0.5);  // the item slides home
    EXPECT_TRUE(r.home(1));
    EXPECT_EQ(r.selected(), 0);
    EXPECT_FALSE(r.active("Use_Cover"));
    EXPECT_EQ(r.label("Intract_Text").text, "Door is Locked");

    r.run(0.5);
    r.tap("slot_1");
    r.tap("BG_3_Right_Arrow");
    EXPECT_TRUE(r.active("BG_4"));
    EXPECT_EQ(r.ms->Slots.size(), 2u);

    r.tap("BG_4_Left_Arrow");
    r.run(0.5);
    r.tap("slot_2");
    r.tap("Door_Ph");
    EXPECT_TRUE(r.finished());
    EXPECT_TRUE(r.active("Door_Open"));
}

TEST(RoomTapToUse, TheStripTheSameSlotAScrollOrADragCancel) {
    struct Case {
        const char* name;
        std::function<void(TapRoom&)> then;
        int selected;  // afterwards
    };
    const Case cases[] = {
        {"the same slot again", [](TapRoom& r) { r.tap("slot_1"); }, 0},
        {"the strip beside the slots", [](TapRoom& r) { r.tap(kStripMargin); }, 0},
        {"slot image 7", [](TapRoom& r) { r.tap("slot_7"); }, 0},
        {"an empty slot", [](TapRoom& r) { r.tap("slot_6"); }, 0},
        {"another item's slot", [](TapRoom& r) { r.tap("slot_2"); }, 2},
        {"a clue scroll", [](TapRoom& r) { r.tap("slot_3"); }, 0},
        {"a drag from the strip",
         [](TapRoom& r) {
             const Vec2 from = r.obj("slot_2").position();
             r.engine->pointerDown(from);
             r.frames(1);
             r.engine->pointerMove(from + Vec2{-100, 0});
             r.engine->pointerMove(from + Vec2{-300, 0});
             r.frames(1);
             const Vec2 carried = from + Vec2{-300, 0};
             EXPECT_EQ(r.obj("slot_2").position(), carried) << "the drag carries the item";
             r.engine->pointerUp(from + Vec2{-300, 0});
             r.frames(1);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapRoom r;
        r.hold({"Water_Bowl_Icon", "Portion_Icon", "Height_Scroll_Icon"});
        r.tap("slot_1");
        ASSERT_EQ(r.selected(), 1);
        c.then(r);
        r.run(0.5);  // a refused drag slides home
        EXPECT_EQ(r.selected(), c.selected);
        EXPECT_FLOAT_EQ(r.scale(1), 1.0f);
        EXPECT_FLOAT_EQ(r.scale(2), c.selected == 2 ? engine::lookShape(engine::LookKind::Raised).scale : 1.0f);
        EXPECT_EQ(r.frameColour(1), engine::Colour::white());
        EXPECT_EQ(r.active("Use_Cover"), c.selected != 0);
        EXPECT_EQ(r.active("Selection_Glow"), c.selected != 0);
        EXPECT_EQ(r.ms->Slots.size(), 3u) << "nothing is used";
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(r.home(k)) << k;
    }
}

// A clue scroll has no use: its tap opens the clue as ever and selects nothing, so the clue's
// close button stays in reach.
TEST(RoomTapToUse, AScrollsTapOpensItsClueAndSelectsNothing) {
    TapRoom r;
    r.hold({"Height_Scroll_Icon"});
    r.tap("slot_1");
    EXPECT_TRUE(r.active("Height_Scroll_Zoom_View"));
    EXPECT_TRUE(r.ms->Height_CLue_Viewed);
    EXPECT_EQ(r.selected(), 0);
    EXPECT_FLOAT_EQ(r.scale(1), 1.0f);
    r.tap("Zoom_Window_Exit");
    EXPECT_FALSE(r.active("Zoom_Window_Image"));
}

// A raised item never swallows a drag: a press on the room that turns into a drag ends the
// selection, the item goes home unused, and the drag moves what it started on.
TEST(RoomTapToUse, ADragOnTheRoomEndsTheSelectionAndMovesWhatItStartedOn) {
    TapRoom r;
    r.op("Height_Puzzle_View");
    r.hold({"Water_Bowl_Icon"});
    r.tap("slot_1");
    ASSERT_EQ(r.selected(), 1);
    engine::SliderWidget* knob = r.ms->Height[2];
    ASSERT_NE(knob, nullptr);
    const float before = knob->value;
    const Vec2 from = knob->object()->position();
    r.engine->pointerDown(from);
    r.frames(1);
    for (int i = 1; i <= 10; ++i) {
        r.engine->pointerMove(from + Vec2{0, -30.0f * i});
        r.frames(1);
    }
    EXPECT_EQ(r.selected(), 0);
    EXPECT_FALSE(r.active("Use_Cover"));
    r.engine->pointerUp(from + Vec2{0, -300});
    r.frames(1);
    EXPECT_GT(knob->value, before);
    EXPECT_EQ(r.ms->Slots.size(), 1u) << "nothing is used";
    EXPECT_TRUE(r.home(1));
    EXPECT_FALSE(r.ms->Alukku_Clue_Reveal);
}
