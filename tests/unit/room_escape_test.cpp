// The escape ending: the frozen yellow clock, the final time and the credits.
#include <gtest/gtest.h>

#include "room_test_support.h"

using room_testing::Room;

TEST(RoomEscape, FreezesTheClockShowsTheTimeAndOpensTheCreditsEightSecondsLater) {
    Room r;
    r.run(125.0);
    ASSERT_EQ(r.label("Time_Text").text, "2m : 5s");
    r.op("Goto_2nd_BG");
    r.op("Great_Escape_Function");
    EXPECT_TRUE(r.finished());
    EXPECT_FALSE(r.button("Level_3_Back_Button").interactable);
    EXPECT_EQ(r.played("Door_Open_Audio"), 1u);
    EXPECT_EQ(r.label("Time_Text").colour, room_testing::kYellow);
    EXPECT_TRUE(r.active("Final_time_text"));
    EXPECT_EQ(r.label("Final_time_text").text, "Your Best Time is  2m : 5s");

    r.run(7.9);
    EXPECT_FALSE(r.active("Credits_Window"));
    EXPECT_TRUE(r.active("Bg_2_Fire_1"));
    r.run(0.2);
    EXPECT_TRUE(r.active("Credits_Window"));
    for (const char* fire : {"Bg_1_Fire_1", "Bg_1_Fire_2", "Bg_2_Fire_1", "Bg_2_Fire_2", "Bg_3_Fire_1", "Bg_3_Fire_2"})
        EXPECT_FALSE(r.active(fire)) << fire;

    // From then on the frame loop does nothing: the clock and the timer stand.
    const int seconds = r.dummyIntTimer();
    r.run(5.0);
    EXPECT_EQ(r.label("Time_Text").text, "2m : 5s");
    EXPECT_EQ(r.dummyIntTimer(), seconds);
}

TEST(RoomEscape, NoFadeOutIsScheduledAfterTheEscape) {
    Room r;
    r.run(4.0);
    r.op("Great_Escape_Function");
    r.run(3.5);  // the calls scheduled before the escape have all run
    EXPECT_EQ(r.engine->scene()->deferred().pending(), 1u);  // the credits, due at 8 s
    r.op("Pickup_Key");
    r.run(5.0);
    EXPECT_FLOAT_EQ(r.img("notif").colour.a, 255.0f);  // a late notice stays up
}
