// The room over long play: the play-time counter stays exact for hours and past the point
// where single precision stops counting, and a pause of any length holds pending calls flat.
#include <gtest/gtest.h>

#include "room/play_time.h"
#include "room_test_support.h"

using room_testing::Room;

namespace {

float dummyTimer(const Room& r) { return std::get<float>(r.field("dummyTimer")); }

}  // namespace

TEST(RoomPlayTime, AnHourOfFramesReadsAnHour) {
    Room r({}, false);
    const int frames = 60 * 60 * 60;
    r.frames(frames);
    // The frame delta is the float nearest 1/60 s, a shade above it: an hour of them is
    // 3600.00016 s. A single-precision sum read 3597.2.
    const double expected = frames * static_cast<double>(room_testing::kFrame);
    EXPECT_NEAR(dummyTimer(r), expected, 1e-3);
    EXPECT_EQ(r.dummyIntTimer(), 3600);
}

TEST(RoomPlayTime, KeepsCountingPastTwoToTheNineteenSeconds) {
    // Played to the frame loop's counter directly: 146 hours of frames is too long for a test.
    room::PlayTime t;
    t.add(static_cast<float>(1 << 19));
    // Each 1/60 s frame is less than half a float step at 2^19 s: a float sum stops here.
    for (int i = 0; i < 60 * 60; ++i) t.add(room_testing::kFrame);
    EXPECT_EQ(t.wholeSeconds(), (1 << 19) + 60);
    EXPECT_NEAR(t.reading(), (1 << 19) + 60.0, 0.0625);  // the nearest float, 1/16 s apart
}

TEST(RoomPause, PendingCallsStayFlatHoweverLongThePause) {
    Room r;
    r.run(10.0);
    const std::size_t playing = r.engine->scene()->deferred().pending();
    r.engine->clock().setTimeScale(0.0f);
    r.frames(60 * 60);
    // The frame loop asks for the same notice fade-in every paused frame: one call, not 3600.
    EXPECT_LE(r.engine->scene()->deferred().pending(), playing + 1);
    r.engine->clock().setTimeScale(1.0f);
    r.run(10.0);
    EXPECT_LE(r.engine->scene()->deferred().pending(), playing + 1);
}
