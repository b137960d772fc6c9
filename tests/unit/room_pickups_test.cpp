// Picking items up, the notice, its fades, and the locked-door notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "room_test_support.h"

using room_testing::Room;

namespace {

float noticeOpacity(const Room& r) { return r.img("notif").colour.a; }

}  // namespace

TEST(RoomPickups, PlainPickupHidesTheItemAndRaisesItsNotice) {
    Room r;
    r.engine->pointerMove({300, 200});
    r.frames(1);
    r.op("Pickup_Sword_Piece_1");
    EXPECT_FALSE(r.active("Sword_Piece_1"));
    EXPECT_TRUE(r.ms->Slots.empty()) << "the scene's second binding, pickup, adds the icon";
    EXPECT_TRUE(r.active("Notification_"));
    EXPECT_EQ(r.img("Intract_Item").sprite, "Sword_Piece_1-Icon");
    EXPECT_EQ(r.img("Intract_Item").colour, engine::Colour::white());
    EXPECT_EQ(r.label("Intract_Text").text, "Sword Piece Picked");
    EXPECT_EQ(r.played("Pickup_Audio"), 1u);
    ASSERT_EQ(r.glows(), 1);
    for (engine::SceneObject* o : r.engine->scene()->ordered()) {
        if (o->name().rfind("Pickup_Glow#", 0) == 0) {
            EXPECT_EQ(o->position(), (engine::Vec2{300, 200}));
        }
    }
}

TEST(RoomPickups, EveryItemShowsItsOwnNotice) {
    struct Case {
        const char* op;
        const char* item;
        const char* sprite;
        const char* text;
    };
    const Case cases[] = {
        {"Pickup_Water_Bowl", "Water_Bowl", "waterBowl-Icon", "Water Jar Picked"},
        {"Pickup_Height_Scroll", "Height_Puzzle_Scroll", "Height_Scroll_Icon", "Clue Picked"},
        {"Pickup_Sword_Piece_2", "Sword_Piece_2", "Sword_Piece_2_Icon", "Sword Piece Picked"},
        {"Pickup_Sword_Piece_3", "Sword_Piece_3", "Sword_Piece_3_Icon", "Sword Piece Picked"},
        {"Pickup_Dot_Scroll", "Dot_Scroll", "Dot-Clue-Icon", "Clue Picked"},
        {"Pickup_Left_Right_Scroll", "Left_Right_Scroll", "Left-Right_Clue-Icon", "Clue Picked"},
        {"Pickup_Portion", "Portion", "portion_Icon", "Portion Picked"},
        {"Pickup_Key", "key", "key-icon", "key Picked"},
        {"Pickup_Pink_Diamond_2", "Pink_Diamond_2", "Pink-Diamond_Icon", "Diamond Picked"},
    };
    Room r;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        r.obj(c.item).setActive(true);
        r.op(c.op);
        EXPECT_FALSE(r.active(c.item));
        EXPECT_EQ(r.img("Intract_Item").sprite, c.sprite);
        EXPECT_EQ(r.label("Intract_Text").text, c.text);
    }
}

TEST(RoomPickups, DiamondsAreCountedAndHeldOnceWhileTaggedPink) {
    Room r;
    r.obj("PinK_Diamond_1").setActive(true);
    r.obj("Pink_Diamond_2").setActive(true);
    r.op("Pickup_Pink_Diamond_1");
    EXPECT_EQ(r.ms->Diamond_Count, 1);
    EXPECT_TRUE(r.logged("1"));
    ASSERT_EQ(r.ms->Slots.size(), 1u);
    EXPECT_EQ(r.ms->Slots[0], &r.img("Pink_Diamond_Icon"));
    EXPECT_FALSE(r.active("Pink_Diamond_Icon"));
    // A frame later, so that the second notice's call is due at another time than the first's.
    r.frames(1);
    const std::size_t pending = r.engine->scene()->deferred().pending();

    r.op("Pickup_Pink_Diamond_2");
    EXPECT_EQ(r.ms->Diamond_Count, 2);
    EXPECT_EQ(r.ms->Slots.size(), 1u);
    // Only the notice's own call is added: no second strip refresh is scheduled.
    EXPECT_EQ(r.engine->scene()->deferred().pending(), pending + 1);
    r.run(0.2);
    EXPECT_EQ(r.img("slot_1").sprite, "Pink-Diamond_Icon");
    EXPECT_EQ(r.label("Sl__1_Count").text, "2");
}

TEST(RoomPickups, AnUntaggedDiamondIsHiddenButNotCounted) {
    Room r;
    r.obj("PinK_Diamond_1").setTag("");
    r.obj("PinK_Diamond_1").setActive(true);
    r.op("Pickup_Pink_Diamond_1");
    EXPECT_FALSE(r.active("PinK_Diamond_1"));
    EXPECT_EQ(r.ms->Diamond_Count, 0);
    EXPECT_TRUE(r.ms->Slots.empty());
    EXPECT_EQ(r.label("Intract_Text").text, "Diamond Picked");
    EXPECT_EQ(r.played("Pickup_Audio"), 1u);
    EXPECT_EQ(r.glows(), 1);
}

TEST(RoomPickups, LockedDoorNoticeShowsNoIconAndNoGlow) {
    Room r;
    r.op("Door_Close_Msg");
    EXPECT_EQ(r.label("Intract_Text").text, "Door is Locked");
    EXPECT_EQ(r.img("Intract_Item").sprite, "");
    EXPECT_EQ(r.img("Intract_Item").colour, engine::Colour::clear());
    EXPECT_EQ(r.played("Wrong__Audio"), 1u);
    EXPECT_EQ(r.played("Pickup_Audio"), 0u);
    EXPECT_EQ(r.glows(), 0);
    // The next pickup brings its icon back.
    r.op("Pickup_Key");
    EXPECT_EQ(r.img("Intract_Item").sprite, "key-icon");
    EXPECT_EQ(r.img("Intract_Item").colour, engine::Colour::white());
}

// A notice raised in the room's first three seconds holds at full until the first "fadeIN"
// calls fall due, three seconds after the room started, and only then fades: a pickup at 1.5 s
// is full at 2.0 s, and well below full though still showing at 3.8 s.
TEST(RoomPickups, AnEarlyNoticeHoldsUntilTheFadesBeginThreeSecondsIn) {
    Room r;
    r.run(1.5);
    r.op("Pickup_Water_Bowl");
    r.run(0.05);
    EXPECT_LT(noticeOpacity(r), 1.0f);  // fadeout has not fallen due yet
    r.run(0.45);
    EXPECT_FLOAT_EQ(noticeOpacity(r), 255.0f);
    for (const char* part : {"Slots___", "Items"}) EXPECT_FLOAT_EQ(r.img(part).colour.a, 255.0f);
    EXPECT_FLOAT_EQ(r.label("STATUS").colour.a, 255.0f);
    r.run(0.9);  // 2.9 s
    EXPECT_FLOAT_EQ(noticeOpacity(r), 255.0f);
    r.run(0.9);  // 3.8 s
    EXPECT_LT(noticeOpacity(r), 200.0f);
    EXPECT_GT(noticeOpacity(r), 1.0f);
    r.run(10.0);
    EXPECT_LT(noticeOpacity(r), 1.0f);
}

// The notice's four parts after a pickup once the "fadeIN" calls fall due every frame: the
// fade-out's first step lifts them to about 255 times the frame's time over 0.1 s, and every
// later frame's call multiplies that by one less the frame's time, so they show fully until
// the opacity falls below 1 and then fade on out. The model's times, at each frame rate; the
// second pickup comes while the first notice is still showing.
TEST(RoomPickups, TheNoticeFollowsTheFadeModelAtAnyFrameRate) {
    for (const float fps : {30.0f, 60.0f, 144.0f, 240.0f}) {
        SCOPED_TRACE(fps);
        Room r;
        const float dt = 1.0f / fps;
        auto lowest = [&] {
            float a = r.label("STATUS").colour.a;
            for (const char* part : {"notif", "Slots___", "Items"}) a = std::min(a, r.img(part).colour.a);
            return a;
        };
        auto highest = [&] {
            float a = r.label("STATUS").colour.a;
            for (const char* part : {"notif", "Slots___", "Items"}) a = std::max(a, r.img(part).colour.a);
            return a;
        };
        // Seconds from the fade-out's step until the opacity falls below 1.
        const double full = std::log(255.0 * dt / 0.1) / -std::log(1.0 - dt) * dt;
        EXPECT_GT(full, 2.0);
        EXPECT_LT(full, 4.5);
        r.run(10.0, dt);
        for (const char* pickup : {"Pickup_Water_Bowl", "Pickup_Key"}) {
            SCOPED_TRACE(pickup);
            r.op(pickup);
            r.run(0.1 + 0.1, dt);
            EXPECT_GT(lowest(), 0.8 * 255.0 * dt / 0.1);
            for (double t = 0.2; t < 0.1 + full - 0.15; t += 0.1) {
                ASSERT_GE(lowest(), 1.0f) << "at " << t << " s";
                r.run(0.1, dt);
            }
            if (std::string(pickup) == "Pickup_Water_Bowl") {
                r.run(1.0, dt);  // fading, and the key comes in
                EXPECT_LT(highest(), 1.0f);
                EXPECT_GT(highest(), 0.1f);
                continue;
            }
            r.run(0.4, dt);
            EXPECT_LT(highest(), 1.0f);
            r.run(2.0, dt);
            EXPECT_GT(highest(), 0.05f) << "still showing, faintly";
            r.run(5.0, dt);
            EXPECT_LT(highest(), 0.5f / 255.0f) << "gone";
        }
    }
}

TEST(RoomSounds, EachSoundOperationPlaysItsOneSound) {
    const std::pair<const char*, const char*> cases[] = {
        {"Magic_ItemAudio", "Magic_Items_Audio"}, {"Pickup_Sound", "Pickup_Audio"},
        {"Click_Sound", "Click_1"},               {"Click_2_Sound", "Click_2"},
        {"Drag_Sound", "Drag_Audio"},
    };
    Room r;
    for (const auto& [op, source] : cases) {
        const std::size_t all = r.audio.played.size();
        r.op(op);
        EXPECT_EQ(r.audio.played.size(), all + 1) << op;
        EXPECT_EQ(r.audio.played.back().source, source) << op;
    }
}

// In the shipped room the glows are effects of the walls: a glow raised while a close-up or the
// pause window is open draws under them, as under the strip and the notice.
TEST(RoomPickups, GlowsDrawUnderTheZoomWindowTheNoticeAndTheMenuWindows) {
    Room r(room_testing::fixtureText("../../assets/scenes/room.json"));
    r.engine->pointerMove({880, 540});
    r.frames(1);
    r.op("Wood_Board_Clue_View");
    r.op("Pickup_Fx");
    r.op("Diamond_2_Glow");
    ASSERT_EQ(r.glows(), 2);
    const auto& order = r.engine->scene()->ordered();
    const auto index = [&](const engine::SceneObject* o) {
        return std::find(order.begin(), order.end(), o) - order.begin();
    };
    for (const engine::SceneObject* o : order) {
        if (o->name().rfind("Pickup_Glow#", 0) != 0) continue;
        SCOPED_TRACE(o->name());
        EXPECT_GT(index(o), index(&r.obj("BG_4")));
        for (const char* over :
             {"Zoom_Window_Image", "Notification_", "Strip", "Pause_Window", "Credits_Window", "UI"})
            EXPECT_LT(index(o), index(&r.obj(over))) << over;
    }
}

// The notice's icon frame shows only round an icon: the locked door's notice has no icon and
// no empty frame; the next pickup brings both back.
TEST(RoomPickups, TheNoticesIconFrameShowsOnlyRoundAnIcon) {
    room_testing::Room r(room_testing::fixtureText("../../assets/scenes/room.json"));
    const auto* frame = r.obj("Slots___").get<engine::ImageWidget>();
    r.op("Door_Close_Msg");
    r.frames(2);
    EXPECT_EQ(frame->sprite, "");
    EXPECT_FALSE(frame->panel) << "no square of its colour either";
    r.op("Goto_1st_BG");
    r.engine->pointerDown(r.obj("Water_Bowl").position());
    r.frames(1);
    r.engine->pointerUp(r.obj("Water_Bowl").position());
    r.frames(2);
    EXPECT_EQ(frame->sprite, "Slot_Frame");
}
