// The room's frame loop: the clock text, the play-time counter and the interstitial cadence.
#include <gtest/gtest.h>

#include "room_test_support.h"

using room_testing::Room;

namespace {

// Frames of a quarter second keep game time exact in binary, so a reading of x.5 is exact.
constexpr float kQuarter = 0.25f;

void startInQuarters(Room& r) { r.frames(1, kQuarter); }

std::string clockAt(Room& r, double t) {
    r.ms->Start_Time = static_cast<float>(r.engine->clock().time() - t);
    r.frames(1, 0.0f);
    return r.label("Time_Text").text;
}

}  // namespace

TEST(RoomClock, ReadsWholeMinutesAndSecondsRoundedAsOneReading) {
    struct Case {
        double t;
        const char* text;
    };
    // The whole reading is rounded (a half up) before it is split: never "0m : 60s".
    const Case cases[] = {
        {0.0, "0m : 0s"},    {0.49, "0m : 0s"},     {2.5, "0m : 3s"},      {59.5, "1m : 0s"},
        {59.6, "1m : 0s"},   {60.2, "1m : 0s"},     {125.3, "2m : 5s"},    {3599.7, "60m : 0s"},
        {3725.0, "62m : 5s"},
    };
    Room r({}, false);
    startInQuarters(r);
    for (const Case& c : cases) EXPECT_EQ(clockAt(r, c.t), c.text) << c.t;
}

TEST(RoomClock, StandsStillWhilePaused) {
    Room r;
    r.run(61.0);
    const std::string before = r.label("Time_Text").text;
    const int seconds = r.dummyIntTimer();
    r.engine->clock().setTimeScale(0.0f);
    r.frames(600);
    EXPECT_EQ(r.label("Time_Text").text, before);
    EXPECT_EQ(r.dummyIntTimer(), seconds);
    EXPECT_EQ(before, "1m : 1s");
}

TEST(RoomInterstitial, AskedOnceInTheFirstFrameOfEachFiveMinuteMark) {
    Room r({}, false);
    startInQuarters(r);
    ASSERT_EQ(r.ads.interstitials.size(), 1u);
    r.frames(2, kQuarter);
    ASSERT_EQ(r.dummyIntTimer(), 0);  // the first second of play is no mark
    EXPECT_FALSE(std::get<bool>(r.field("adPlayed")));
    // Up to the first frame of second 300, noting what the last frame of second 299 left.
    int shows_at_299 = -1;
    std::size_t lines_before = 0;
    while (r.dummyIntTimer() < 300) {
        shows_at_299 = r.ads.interstitialShows();
        lines_before = r.log.lineCount();
        r.frames(1, kQuarter);
    }
    EXPECT_EQ(shows_at_299, 0);
    EXPECT_EQ(r.ads.interstitialShows(), 1);
    EXPECT_TRUE(std::get<bool>(r.field("adPlayed")));
    r.frames(3, kQuarter);  // the rest of second 300: the log line only
    ASSERT_EQ(r.dummyIntTimer(), 300);
    EXPECT_EQ(r.ads.interstitialShows(), 1);
    std::size_t marks = 0;
    for (std::size_t i = lines_before; i < r.log.lineCount(); ++i)
        marks += r.log.line(i) == "its ad time, adPlayed ";
    EXPECT_EQ(marks, 4u);

    r.frames(1, kQuarter);
    ASSERT_EQ(r.dummyIntTimer(), 301);
    EXPECT_FALSE(std::get<bool>(r.field("adPlayed")));

    // A mark that finds no advert ready counts all the same; the next mark asks again.
    r.ads.interstitials[0]->loaded = false;
    while (r.dummyIntTimer() < 600) r.frames(1, kQuarter);
    EXPECT_EQ(r.ads.interstitialShows(), 1);
    EXPECT_TRUE(std::get<bool>(r.field("adPlayed")));
    r.ads.interstitials[0]->loaded = true;
    while (r.dummyIntTimer() < 900) r.frames(1, kQuarter);
    EXPECT_EQ(r.ads.interstitialShows(), 2);
}

TEST(RoomInterstitial, AnEmptyAdvertHandleDoesNothingAtTheMark) {
    std::string scene = room_testing::fixtureText("room_main.json");
    // The same room with its interstitial handle left empty.
    const std::string bound = R"("Inter_Ad": "Inter_Ad",)";
    ASSERT_NE(scene.find(bound), std::string::npos);
    scene.erase(scene.find(bound), bound.size());
    Room r(scene);
    while (r.dummyIntTimer() < 300) r.frames(1, kQuarter);
    EXPECT_TRUE(std::get<bool>(r.field("adPlayed")));
    EXPECT_EQ(r.ads.interstitialShows(), 0);
}
