// Using items by drag and drop: the drag, the thresholds, the rules and the escape by the key.
#include <gtest/gtest.h>

#include "room_test_support.h"

using engine::Vec2;
using room_testing::Room;

namespace {

std::string slot(int k) { return "slot_" + std::to_string(k); }

// Lets go of slot image k at `world` (the drag left it there) and runs its drop.
void dropAt(Room& r, int k, Vec2 world) {
    r.obj(slot(k)).setPosition(world);
    r.op("drop_slot_" + std::to_string(k));
}

Vec2 at(Room& r, const std::string& name, Vec2 offset = {}) { return r.obj(name).position() + offset; }

bool atHome(Room& r, int k) {
    const engine::SceneObject& s = r.obj(slot(k));
    return s.parent() == &r.obj(slot(k) + "_parent") &&
           s.position() == r.obj("Slot_" + std::to_string(k) + "_Child").position();
}

}  // namespace

TEST(RoomDrag, FollowsThePointerUnderTheIdealParentUnlessEmptyOrTheScroll) {
    Room r;
    r.hold({"Water_Bowl_Icon"});
    r.engine->pointerMove({700, 300});
    r.frames(1);
    r.op("dragslot_1");
    EXPECT_EQ(r.obj("slot_1").position(), (Vec2{700, 300}));
    EXPECT_EQ(r.obj("slot_1").parent(), &r.obj("Ideal_Parent"));

    r.op("dragslot_2");  // an empty slot image stays
    EXPECT_TRUE(atHome(r, 2));

    r.img("slot_3").sprite = "Paper_Scrol_Icon";
    r.op("dragslot_3");
    EXPECT_TRUE(atHome(r, 3));
}

TEST(RoomDrop, ThresholdsAreStrictAndPlaceholdersMustBeShowing) {
    struct Case {
        const char* view;  // opened first; "" leaves the placeholder hidden
        const char* icon;
        const char* placeholder;
        float dx;
        bool used;
    };
    const Case cases[] = {
        {"Alukku_Board_View", "Water_Bowl_Icon", "Alukku_Board_Ph", 200.0f, false},
        {"Alukku_Board_View", "Water_Bowl_Icon", "Alukku_Board_Ph", 199.9f, true},
        {"", "Water_Bowl_Icon", "Alukku_Board_Ph", 0.0f, false},
        {"Sword_Stenzil_Group_View", "Sword_2_Icon", "Sword_Ph", -199.9f, true},
        {"Goto_2nd_BG", "Portion_Icon", "Portion_Ph", 200.0f, false},
        {"Goto_3rd_BG", "Portion_Icon", "Portion_Ph", 0.0f, false},
        {"Barrel_Close_View", "Pink_Diamond_Icon", "Diamond_Ph_1", 100.0f, false},
        {"Barrel_Close_View", "Pink_Diamond_Icon", "Diamond_Ph_1", 99.9f, true},
        {"", "Pink_Diamond_Icon", "Diamond_Ph_2", 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " at " + std::to_string(c.dx));
        Room r;
        r.ms->Diamond_Count = 2;
        if (*c.view) r.op(c.view);
        r.hold({c.icon, "Key_Icon"});
        const std::string sprite = r.img(c.icon).sprite;
        dropAt(r, 1, at(r, c.placeholder, {c.dx, 0}));
        EXPECT_TRUE(r.logged(sprite));
        EXPECT_TRUE(atHome(r, 1));
        const bool diamond = sprite == "Pink-Diamond_Icon";
        if (diamond) {
            EXPECT_EQ(r.ms->Diamond_Count, c.used ? 1 : 2);
            EXPECT_EQ(r.img("slot_1").sprite, sprite);  // the diamond stays for the count label
        } else {
            EXPECT_EQ(r.ms->Slots.size(), c.used ? 1u : 2u);
            // A use shows the next item in the same slot image at once; a miss keeps the item.
            EXPECT_EQ(r.img("slot_1").sprite, c.used ? "key-icon" : sprite);
        }
        EXPECT_EQ(r.played("Drag_Audio"), c.used ? 1u : 0u);
    }
}

TEST(RoomDrop, UnknownItemAndEmptySlotOnlyGoHome) {
    Room r;
    r.hold({"Height_Scroll_Icon"});
    dropAt(r, 1, at(r, "Alukku_Board_Ph"));
    EXPECT_TRUE(atHome(r, 1));
    EXPECT_EQ(r.ms->Slots.size(), 1u);
    const std::size_t lines = r.log.lineCount();
    dropAt(r, 2, {100, 100});  // no sprite: no reaction at all, not even the log line
    EXPECT_EQ(r.obj("slot_2").position(), (Vec2{100, 100}));
    EXPECT_EQ(r.log.lineCount(), lines);
}

TEST(RoomDrop, WaterJarPoursAndRevealsTheBoardClue) {
    Room r;
    r.op("Alukku_Board_View");
    r.hold({"Sword_1_Icon", "Water_Bowl_Icon", "Key_Icon"});
    dropAt(r, 2, at(r, "Alukku_Board_Ph"));
    EXPECT_TRUE(r.active("JAR_Anim"));
    EXPECT_EQ(r.obj("JAR_Anim").get<engine::AnimationPlayer>()->state, "water_Jar_Anim");
    EXPECT_EQ(r.obj("Water_Anim").get<engine::AnimationPlayer>()->state, "Wtaer-Anim");
    EXPECT_EQ(r.obj("Alukku_Fade").get<engine::AnimationPlayer>()->state, "alukku fadeout");
    EXPECT_TRUE(r.ms->Alukku_Clue_Reveal);
    EXPECT_EQ(r.ms->Slots, (std::vector<engine::ImageWidget*>{&r.img("Sword_1_Icon"), &r.img("Key_Icon")}));
    EXPECT_EQ(r.img("slot_2").sprite, "key-icon");
    EXPECT_TRUE(atHome(r, 2));
    EXPECT_TRUE(r.logged("used item from slot_2"));
    r.frames(1);
    EXPECT_EQ(r.img("slot_3").sprite, "");  // the clearing step blanks the old last place
}

TEST(RoomDrop, EachBarrelSpotTakesOneDiamond) {
    Room r;
    r.ms->Diamond_Count = 2;
    r.op("Barrel_Close_View");
    r.hold({"Pink_Diamond_Icon"});
    dropAt(r, 1, at(r, "Diamond_Ph_1"));
    EXPECT_TRUE(r.ms->Diamond_1_Placed);
    EXPECT_TRUE(r.active("Diamond_1_Active"));
    EXPECT_EQ(r.ms->Diamond_Count, 1);
    r.frames(1);
    EXPECT_EQ(r.label("Sl__1_Count").text, "1");

    dropAt(r, 1, at(r, "Diamond_Ph_1"));  // the spot is taken: a miss
    EXPECT_EQ(r.ms->Diamond_Count, 1);
    EXPECT_EQ(r.played("Drag_Audio"), 1u);

    dropAt(r, 1, at(r, "Diamond_Ph_2"));
    EXPECT_TRUE(r.ms->Diamond_2_Placed);
    EXPECT_TRUE(r.active("Diamond_2_Active"));
    EXPECT_EQ(r.ms->Diamond_Count, 0);
    EXPECT_EQ(r.ms->Slots.size(), 1u);
    r.frames(1);
    EXPECT_TRUE(r.ms->Slots.empty());
}

TEST(RoomDrop, MoreThanTwoDiamondsHeldPlaceNone) {
    Room r;
    r.ms->Diamond_Count = 3;
    r.op("Barrel_Close_View");
    r.hold({"Pink_Diamond_Icon"});
    dropAt(r, 1, at(r, "Diamond_Ph_1"));
    EXPECT_FALSE(r.ms->Diamond_1_Placed);
    EXPECT_EQ(r.ms->Diamond_Count, 3);
}

TEST(RoomDrop, TheStencilTakesAllThreeSwordPieces) {
    Room r;
    r.op("Sword_Stenzil_Group_View");
    r.hold({"Sword_1_Icon", "Sword_2_Icon", "Sword_3_Icon"});
    for (int i = 0; i < 3; ++i) dropAt(r, 1, at(r, "Sword_Ph"));
    EXPECT_TRUE(r.ms->Sword_1_Placed && r.ms->Sword_2_Placed && r.ms->Sword_3_Placed);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(r.active("Sword_Pice_" + std::to_string(i) + "_Active"));
    EXPECT_TRUE(r.ms->Slots.empty());
    EXPECT_EQ(r.img("slot_1").sprite, "");
}

TEST(RoomDrop, PotionShowsTheGreenButtonsWithAGlowAtEach) {
    Room r;
    r.op("Goto_2nd_BG");
    r.hold({"Portion_Icon"});
    dropAt(r, 1, at(r, "Portion_Ph", {50, 50}));
    EXPECT_TRUE(r.active("Left_Green_Button"));
    EXPECT_TRUE(r.active("Right_Green_Button"));
    EXPECT_EQ(r.glows(), 2);
    EXPECT_TRUE(r.ms->Slots.empty());
}

// The key ends the game the same way from every slot image it can be dragged from.
TEST(RoomDrop, TheKeyFromAnySlotGivesTheFullEscape) {
    const char* before[] = {"Water_Bowl_Icon", "Sword_1_Icon", "Sword_2_Icon", "Sword_3_Icon", "Portion_Icon"};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        Room r;
        r.op("Goto_3rd_BG");
        std::vector<std::string> held(before, before + (k - 1));
        held.push_back("Key_Icon");
        r.hold(held);
        r.run(125.0);
        const std::string clock = r.label("Time_Text").text;
        dropAt(r, k, at(r, "Door_Ph", {0, 120}));
        EXPECT_TRUE(r.finished());
        EXPECT_FALSE(r.active("Door_Close"));
        EXPECT_TRUE(r.active("Door_Open"));
        EXPECT_TRUE(r.active("Great_Escape_Anim"));
        EXPECT_EQ(r.obj("Great_Escape_Anim").get<engine::AnimationPlayer>()->state, "GreatEscapeAnim");
        EXPECT_EQ(r.played("Door_Open_Audio"), 1u);
        EXPECT_EQ(r.played("Drag_Audio"), 0u);
        EXPECT_TRUE(r.active("Final_time_text"));
        EXPECT_EQ(r.label("Final_time_text").text, "Your Best Time is  " + clock);
        EXPECT_EQ(r.label("Time_Text").colour, room_testing::kYellow);
        EXPECT_FALSE(r.button("Level_3_Back_Button").interactable);
        EXPECT_EQ(r.ads.rewardedShows(), 1);
        EXPECT_EQ(r.ms->Slots.size(), static_cast<std::size_t>(k - 1));
        r.run(7.9);
        EXPECT_FALSE(r.active("Credits_Window"));
        r.run(0.2);
        EXPECT_TRUE(r.active("Credits_Window"));
    }
}

namespace {

// The room fixture with slot image 1 wired to the pointer as in the shipped room.
std::string withSlotOneTrigger() {
    std::string json = room_testing::fixtureText("room_main.json");
    const std::string plain = R"("components": {"ImageWidget": {"sprite": "", "raycast": true}}},)";
    const auto at = json.find(plain, json.find(R"({"name": "slot_1", )"));
    if (at == std::string::npos) throw std::runtime_error("the fixture's slot_1 changed");
    json.replace(at, plain.size(), R"("components": {"ImageWidget": {"sprite": "", "raycast": true},
      "EventTrigger": {"drag": ["Main_Script.dragslot_1"], "drop": ["Main_Script.drop_slot_1"]}}},)");
    return json;
}

}  // namespace

// A full-screen advert that opens during a drag cancels it: the slot image goes home as on a
// drop that hits nothing, nothing is used, and the next drag after the advert acts normally.
TEST(RoomDrop, AFullScreenAdvertOverADragSendsTheItemHomeUnused) {
    Room r(withSlotOneTrigger());
    r.op("Alukku_Board_View");
    r.hold({"Water_Bowl_Icon", "Key_Icon"});
    const Vec2 home = r.obj("slot_1").position();
    const Vec2 target = at(r, "Alukku_Board_Ph");
    auto pressAndDragTo = [&](Vec2 to) {
        r.engine->pointerDown(home);
        r.frames(1);
        r.engine->pointerMove((home + to) * 0.5f);
        r.engine->pointerMove(to);
        r.frames(1);
    };
    pressAndDragTo(target);
    ASSERT_EQ(r.obj("slot_1").position(), target) << "the slot image follows the pointer";

    r.ads.full_screen = true;
    r.frames(1);
    r.engine->pointerUp(target);  // the release lands on the advert
    r.frames(1);
    r.ads.full_screen = false;
    r.frames(1);
    EXPECT_TRUE(atHome(r, 1));
    EXPECT_EQ(r.ms->Slots.size(), 2u);
    EXPECT_FALSE(r.ms->Alukku_Clue_Reveal);
    EXPECT_EQ(r.played("Drag_Audio"), 0u);

    pressAndDragTo(target);
    r.engine->pointerUp(target);
    r.frames(1);
    EXPECT_TRUE(r.ms->Alukku_Clue_Reveal);
    EXPECT_EQ(r.ms->Slots.size(), 1u);
    EXPECT_TRUE(atHome(r, 1));
}

// In the shipped room a drop is used exactly when the slot image is let go strictly nearer than
// the row's threshold to its showing placeholder, and while an item is dragged the target it
// would be used on is highlighted exactly then: both come from one test. Round each
// placeholder: inside and outside its threshold, shown and hidden.
TEST(RoomDrop, TheHighlightShowsExactlyWhereAReleaseIsUsed) {
    struct Target {
        const char* view;  // shows the placeholder
        const char* icon;
        const char* placeholder;
        float threshold;
    };
    const Target targets[] = {
        {"Alukku_Board_View", "Water_Bowl_Icon", "Alukku_Board_Ph", 200.0f},
        {"Sword_Stenzil_Group_View", "Sword_1_Icon", "Sword_Ph", 200.0f},
        {"Sword_Stenzil_Group_View", "Sword_3_Icon", "Sword_Ph", 200.0f},
        {"Barrel_Close_View", "Pink_Diamond_Icon", "Diamond_Ph_1", 100.0f},
        {"Barrel_Close_View", "Pink_Diamond_Icon", "Diamond_Ph_2", 100.0f},
        {"Goto_2nd_BG", "Portion_Icon", "Portion_Ph", 200.0f},
        {"Goto_3rd_BG", "Key_Icon", "Door_Ph", 200.0f},
    };
    // Offsets in thresholds: the centre, just inside and exactly at it on each axis, a diagonal
    // just inside and just outside, and well beyond (the jar 350 px off, a piece 250 px below).
    const Vec2 offsets[] = {{0, 0},         {0.995f, 0},    {1, 0},     {0, -0.995f}, {0, 1},
                            {-0.7f, 0.7f},  {0.71f, 0.71f}, {1.75f, 0}, {0, 1.25f}};
    for (const Target& t : targets) {
        for (const bool shown : {true, false}) {
            for (const Vec2 off : offsets) {
                SCOPED_TRACE(std::string(t.icon) + " round " + t.placeholder + (shown ? " shown" : " hidden") +
                             " at " + std::to_string(off.x) + "," + std::to_string(off.y));
                Room r(room_testing::fixtureText("../../assets/scenes/room.json"));
                r.ms->Diamond_Count = 2;
                if (shown) r.op(t.view);
                r.hold({t.icon, "Height_Scroll_Icon"});
                const engine::SceneObject& ph = r.obj(t.placeholder);
                const Vec2 point = ph.position() + off * t.threshold;
                const bool inside = engine::distance(point, ph.position()) < t.threshold;
                r.engine->pointerMove(point);
                r.frames(1);
                r.op("dragslot_1");
                const engine::Cues& cues = r.engine->scene()->cues();
                const bool highlighted = cues.highlighted(ph);
                r.op("drop_slot_1");
                const bool used = t.threshold == 100.0f ? r.ms->Diamond_Count == 1 : r.ms->Slots.size() == 1u;
                EXPECT_EQ(used, inside && shown);
                EXPECT_EQ(highlighted, used);
                EXPECT_FALSE(cues.highlighted(ph)) << "the highlight ends with the drop";
                EXPECT_TRUE(atHome(r, 1));
            }
        }
    }
}

// The same aid for tap to use: with an item raised, the target under the pointer is lit while
// a tap there would use it.
TEST(RoomDrop, ARaisedItemHighlightsItsTargetUnderThePointer) {
    Room r(room_testing::fixtureText("../../assets/scenes/room.json"));
    r.op("Alukku_Board_View");
    r.hold({"Water_Bowl_Icon"});
    const engine::SceneObject& ph = r.obj("Alukku_Board_Ph");
    const engine::Cues& cues = r.engine->scene()->cues();
    r.engine->pointerDown(r.obj("slot_1").position());
    r.engine->pointerUp(r.obj("slot_1").position());
    r.frames(1);
    for (const auto& [point, lit] : {std::pair{ph.position() + Vec2{150, 0}, true},
                                     std::pair{ph.position() + Vec2{200, 0}, false},
                                     std::pair{ph.position() + Vec2{0, -199}, true}}) {
        r.engine->pointerMove(point);
        r.frames(1);
        EXPECT_EQ(cues.highlighted(ph), lit) << point.x << "," << point.y;
    }
    r.engine->pointerDown(ph.position());
    r.engine->pointerUp(ph.position());
    r.frames(1);
    EXPECT_TRUE(r.ms->Alukku_Clue_Reveal);
    EXPECT_FALSE(cues.highlighted(ph));
}
