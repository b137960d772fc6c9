// The room's visible answers to wrong tries: each wrong check shakes its close-up and flashes
// its check button, a press out of the eye sequence shakes the eyes and flashes the button,
// and an item let go where it is not used slides home. Right answers show none of them. All of
// it is drawn on top of the scene: every object keeps its own position, scale and colour
// throughout, as the rules and a script read them.
#include <gtest/gtest.h>

#include "room_test_support.h"

using engine::CueKind;
using engine::Vec2;
using room_testing::Room;

namespace {

Room shippedRoom() { return Room(room_testing::fixtureText("../../assets/scenes/room.json")); }

const engine::Cues& cuesOf(Room& r) { return r.engine->scene()->cues(); }
Vec2 drawnAt(Room& r, const engine::SceneObject& o) { return cuesOf(r).drawnTransform(o).apply({0, 0}); }
float drawnScale(Room& r, const engine::SceneObject& o) {
    return cuesOf(r).drawnTransform(o).scale().x / o.worldTransform().scale().x;
}
engine::Colour drawnColour(Room& r, const engine::SceneObject& o) {
    return cuesOf(r).drawnColour(o, o.get<engine::ImageWidget>()->colour);
}

}  // namespace

TEST(RoomFeedback, EveryWrongCheckShakesItsViewAndFlashesItsButtonThenRestores) {
    struct Case {
        const char* what;
        const char* open;  // the operation that shows the lock
        void (*set)(Main_Script&);
        const char* check;
        const char* shaken;  // "" for none: the answer is right
        const char* flashed;
    };
    const Case cases[] = {
        {"barrel with one gem", "Barrel_Close_View", [](Main_Script& s) { s.Diamond_1_Placed = true; },
         "Barrel_Open_Check", "Diamonmd_Stenzil_View", "Barrel_Open_Check"},
        {"stencil with two pieces", "Sword_Stenzil_Group_View",
         [](Main_Script& s) { s.Sword_1_Placed = s.Sword_3_Placed = true; }, "Sword_Stenzil_Puzzle_Check",
         "Sword_Stenzil_Group", "Sword_Stenzil_Puzzle_Check"},
        {"no dots", "Dot_Group_View_", [](Main_Script&) {}, "Dot_Check", "Dot_Puzzle_Group", "Dot_Check"},
        {"heights as they start", "Height_Puzzle_View", [](Main_Script& s) { s.Height_CLue_Viewed = true; },
         "Height_Puzzle_Check", "Height_Puzzle_Group", "Height_Puzzle_Check"},
        {"eye lock pressed right first", "Goto_2nd_BG",
         [](Main_Script& s) {
             engine::setActive(s.Right_Green_Button, true);
             s.Left_Right_Clue_Viewed = true;
         },
         "Right_Button", "Eye_Plate", "Right_Green_Button"},
        {"barrel with both gems", "Barrel_Close_View",
         [](Main_Script& s) { s.Diamond_1_Placed = s.Diamond_2_Placed = true; }, "Barrel_Open_Check", "", ""},
        {"eye lock pressed left first", "Goto_2nd_BG",
         [](Main_Script& s) { engine::setActive(s.Left_Green_Button, true); }, "Left_Button", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room r = shippedRoom();
        r.op(c.open);
        c.set(*r.ms);
        r.frames(1);
        engine::Cues& cues = r.engine->scene()->cues();
        r.op(c.check);
        if (!*c.shaken) {
            EXPECT_EQ(cues.running(), 0u);
            continue;
        }
        engine::SceneObject& shaken = r.obj(c.shaken);
        engine::SceneObject& flashed = r.obj(c.flashed);
        const Vec2 rest = shaken.localPosition();
        const engine::Colour colour = flashed.get<engine::ImageWidget>()->colour;
        EXPECT_TRUE(cues.running(shaken, CueKind::Shake));
        EXPECT_TRUE(cues.running(flashed, CueKind::Flash));
        r.frames(3);
        EXPECT_NE(drawnAt(r, shaken), shaken.position());
        EXPECT_LT(drawnColour(r, flashed).g, colour.g);
        EXPECT_EQ(shaken.localPosition(), rest);
        EXPECT_EQ(flashed.get<engine::ImageWidget>()->colour, colour);
        r.run(1.0);
        EXPECT_EQ(cues.running(), 0u);
        EXPECT_EQ(drawnAt(r, shaken), shaken.position());
        EXPECT_EQ(shaken.localPosition(), rest);
        EXPECT_EQ(flashed.get<engine::ImageWidget>()->colour, colour);
    }
}

TEST(RoomFeedback, ARefusedDropSlidesHomeAndAUsedOrCancelledOneDoesNot) {
    struct Case {
        const char* what;
        const char* open;
        const char* icon;
        const char* placeholder;  // dropped on it, or "" for far away
        bool slides;
    };
    const Case cases[] = {
        {"jar far from the tablet", "Alukku_Board_View", "Water_Bowl_Icon", "", true},
        {"jar on the hidden tablet", "", "Water_Bowl_Icon", "Alukku_Board_Ph", true},
        {"a clue scroll anywhere", "", "Dot_Scroll_Clue_Icon", "", true},
        {"diamond beside the barrel", "Barrel_Close_View", "Pink_Diamond_Icon", "", true},
        {"jar on the tablet", "Alukku_Board_View", "Water_Bowl_Icon", "Alukku_Board_Ph", false},
        {"diamond in its recess", "Barrel_Close_View", "Pink_Diamond_Icon", "Diamond_Ph_1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room r;
        r.ms->Diamond_Count = 1;
        if (*c.open) r.op(c.open);
        r.hold({c.icon});
        engine::SceneObject& item = r.obj("slot_1");
        const Vec2 home = item.position();
        const Vec2 drop = *c.placeholder ? r.obj(c.placeholder).position() : Vec2{300, 300};
        item.setPosition(drop);
        r.op("drop_slot_1");
        EXPECT_EQ(item.position(), home);  // home at once, and so it stays through the slide
        EXPECT_EQ(r.engine->scene()->cues().running(item, CueKind::SlideHome), c.slides);
        r.frames(1);
        EXPECT_EQ(item.position(), home);
        if (c.slides) {
            EXPECT_GT(engine::distance(drawnAt(r, item), home), 0.5f * engine::distance(drop, home));
        }
        r.run(0.5);
        EXPECT_EQ(drawnAt(r, item), home);
    }

    // A drag that a window ends puts the item back where the press found it: no try, no cue.
    Room r;
    r.hold({"Water_Bowl_Icon"});
    r.op("drop_slot_1");
    EXPECT_EQ(r.engine->scene()->cues().running(), 0u);
}

TEST(RoomFeedback, ButtonsLookPressedWhileHeldAndWhatTheirClickSetsStays) {
    Room r = shippedRoom();
    r.op("Dot_Group_View_");
    r.frames(1);
    const auto press = [&](const char* name) {
        r.engine->pointerDown(r.obj(name).position());
        r.frames(1);
    };
    const auto release = [&](const char* name) {
        r.engine->pointerUp(r.obj(name).position());
        r.frames(1);
    };
    // A stud shrinks a little while held, and to its chosen size once clicked.
    press("Dot_1");
    EXPECT_EQ(r.engine->pointerState().pressedButton(), &r.obj("Dot_1"));
    EXPECT_LT(drawnScale(r, r.obj("Dot_1")), 1.0f);
    EXPECT_EQ(r.obj("Dot_1").localScale(), (Vec2{1, 1}));
    release("Dot_1");
    EXPECT_EQ(r.obj("Dot_1").localScale(), (Vec2{0.6f, 0.6f}));
    EXPECT_EQ(r.img("Dot_1").colour, r.img("Dot_2").colour);

    // The check button darkens while held, then flashes for the wrong pattern.
    const engine::Colour rest = r.img("Dot_Check").colour;
    press("Dot_Check");
    EXPECT_LT(drawnColour(r, r.obj("Dot_Check")).r, rest.r);
    EXPECT_EQ(r.img("Dot_Check").colour, rest);
    release("Dot_Check");
    EXPECT_TRUE(r.engine->scene()->cues().running(r.obj("Dot_Check"), CueKind::Flash));
    EXPECT_EQ(r.img("Dot_Check").colour, rest);
    r.run(1.0);
    EXPECT_EQ(drawnColour(r, r.obj("Dot_Check")), rest);

    // A tapped swap tile stays raised after its release, until the second tap.
    r.op("Zoom_Window_Exit");
    r.op("Puzzle_Swap_Clue_View");
    r.frames(1);
    press("Symbol_2");
    release("Symbol_2");
    EXPECT_GT(drawnScale(r, r.obj("Symbol_2")), 1.0f);
    EXPECT_EQ(r.obj("Symbol_2").localScale(), (Vec2{1, 1}));
    press("Symbol_3");
    release("Symbol_3");
    EXPECT_EQ(drawnScale(r, r.obj("Symbol_2")), 1.0f);
    EXPECT_EQ(drawnScale(r, r.obj("Symbol_3")), 1.0f);
}

// A lock set right while its clue is unread is refused as visibly as a wrong answer, and a
// toast says why; a wrong answer says nothing of the clue; a right one with its clue, neither.
TEST(RoomFeedback, ALockSetRightWithItsClueUnreadShakesAndSaysReadItsClueFirst) {
    const auto heights = [](Main_Script& s, float first) {
        const float values[] = {first, 5, 2, 3, 4};
        for (int i = 0; i < 5; ++i) s.Height[static_cast<std::size_t>(i)]->value = values[i];
    };
    const auto eyes = [](Room& r) {
        for (const char* press : {"Left_Button", "Left_Button", "Right_Button", "Right_Button", "Left_Button"})
            r.op(press);
    };
    struct Case {
        const char* what;
        void (*set)(Room&);
        const char* last;    // the operation that makes the try
        const char* shaken;  // "" for none
        bool toast;
    };
    const Case cases[] = {
        {"heights right, clue unread", [](Room& r) { r.op("Height_Puzzle_View"); }, "Height_Puzzle_Check",
         "Height_Puzzle_Group", true},
        {"eye sequence in, clue unread", [](Room& r) { r.op("Goto_2nd_BG"); }, "Right_Button", "Eye_Plate", true},
        {"eye sequence in, clue read",
         [](Room& r) {
             r.op("Goto_2nd_BG");
             r.ms->Left_Right_Clue_Viewed = true;
         },
         "Right_Button", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room r = shippedRoom();
        c.set(r);
        heights(*r.ms, 3);
        if (std::string(c.last) == "Right_Button") eyes(r);
        r.frames(1);
        engine::SceneObject& toast = r.obj("Clue_Toast");
        EXPECT_FALSE(toast.activeInHierarchy());
        r.op(c.last);
        EXPECT_EQ(toast.activeInHierarchy(), c.toast);
        if (c.toast) {
            EXPECT_EQ(toast.get<engine::TextLabel>()->text, "Read its clue first");
        }
        engine::Cues& cues = r.engine->scene()->cues();
        if (*c.shaken) {
            EXPECT_TRUE(cues.running(r.obj(c.shaken), CueKind::Shake));
        }
        r.run(4.0);
        EXPECT_FALSE(toast.activeInHierarchy()) << "it goes by itself";
    }
    // A wrong answer: the shake, and no word of the clue.
    Room r = shippedRoom();
    r.op("Height_Puzzle_View");
    heights(*r.ms, 4);
    r.op("Height_Puzzle_Check");
    EXPECT_TRUE(r.engine->scene()->cues().running(r.obj("Height_Puzzle_Group"), CueKind::Shake));
    EXPECT_FALSE(r.obj("Clue_Toast").activeInHierarchy());
}

// What takes an item or a solution but cannot act on a tap answers it with a shake, and does
// nothing else: the chests shut by the locks over them, the pedestal, the eye lock's plate.
TEST(RoomFeedback, ATapOnWhatCannotActYetShakesItAndOpensNothing) {
    const std::pair<const char*, const char*> taps[] = {
        {"", "Dot_Chest_Close"},          {"Goto_2nd_BG", "PortioN_Chest_Close"}, {"Goto_2nd_BG", "Pedestal"},
        {"Goto_2nd_BG", "Eye_Plate"},     {"Goto_3rd_BG", "Roman_Chest_Close"},   {"Goto_4th_BG", "Bg_4_Chest_Close"},
    };
    for (const auto& [wall, name] : taps) {
        SCOPED_TRACE(name);
        Room r = shippedRoom();
        if (*wall) r.op(wall);
        engine::SceneObject& o = r.obj(name);
        const Vec2 rest = o.localPosition();
        r.engine->pointerDown(o.position());
        r.frames(1);
        r.engine->pointerUp(o.position());
        r.frames(1);
        EXPECT_TRUE(r.engine->scene()->cues().running(o, CueKind::Shake));
        EXPECT_FALSE(r.obj("Zoom_Window_Image").activeInHierarchy());
        r.run(1.0);
        EXPECT_EQ(o.localPosition(), rest);
    }
}
