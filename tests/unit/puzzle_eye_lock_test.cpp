// The eye lock: the two buttons' transitions for every pair, the eyes' shades and the opening.
#include <gtest/gtest.h>

#include "room_test_support.h"

using room_testing::Room;

namespace {

// The two press counters compared as one value, so a mismatch in either side fails a single
// expectation and prints both numbers.
struct Pair {
    int left, right;
    bool operator==(const Pair&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Pair& p) { return os << '(' << p.left << ", " << p.right << ')'; }

Pair counters(const Room& r) { return {r.ms->Left_Click, r.ms->Right_Click}; }

// Colours hold alpha from 0 to 1; scaling by 255 lets the tests state shades as whole numbers such
// as 45 or 200.
float eyeAlpha(const Room& r, const char* eye) { return r.img(eye).colour.a * 255.0f; }

}  // namespace

TEST(EyeLock, EveryPairMovesAsTheTransitionTableSays) {
    struct Row {
        Pair before, after_left, after_right;
    };
    // Reading a row: from (2, 0) the left button resets to (0, 0) and the right one gives (2, 1).
    // The one path to the end is left, left, right, right, left, right: (1, 0), (2, 0), (2, 1),
    // (2, 2), (3, 2), (3, 3).
    const Row table[] = {
        {{0, 0}, {1, 0}, {0, 0}}, {{1, 0}, {2, 0}, {0, 0}}, {{2, 0}, {0, 0}, {2, 1}},
        {{2, 1}, {0, 0}, {2, 2}}, {{2, 2}, {3, 2}, {0, 0}}, {{3, 2}, {0, 0}, {3, 3}},
        {{3, 3}, {0, 0}, {0, 0}}, {{5, 5}, {0, 0}, {0, 0}},
        // Pairs a scene could set but the buttons never make.
        {{0, 2}, {0, 0}, {0, 0}}, {{1, 3}, {2, 3}, {0, 0}}, {{4, 0}, {0, 0}, {0, 0}},
    };
    Room r;
    for (const Row& row : table) {
        for (const bool left : {true, false}) {
            // The counters are set again for each button, because the previous press has already
            // moved them away from the row's starting pair.
            r.ms->Left_Click = row.before.left;
            r.ms->Right_Click = row.before.right;
            // The room is shared by all rows and its play count keeps growing, so the check is for
            // one more than before the press.
            const std::size_t clicks = r.played("Click_1");
            r.op(left ? "Left_Button" : "Right_Button");
            const Pair expected = left ? row.after_left : row.after_right;
            EXPECT_EQ(counters(r), expected) << row.before << (left ? " left" : " right");
            EXPECT_EQ(r.played("Click_1"), clicks + 1);
            // The last log line is the new value of the pressed button's own counter, not of the
            // pair.
            EXPECT_EQ(r.log.lines().back(), std::to_string(left ? expected.left : expected.right));
        }
    }
}

TEST(EyeLock, TheEyesShadeWithProgressAndKeepTheirShadeOtherwise) {
    const std::pair<Pair, int> shades[] = {
        {{0, 0}, 0}, {{1, 0}, 45}, {{2, 0}, 90}, {{2, 1}, 130}, {{2, 2}, 170}, {{3, 2}, 200},
    };
    Room r;
    for (const auto& [pair, alpha] : shades) {
        r.ms->Left_Click = pair.left;
        r.ms->Right_Click = pair.right;
        // The eyes are shaded during a frame, so setting the counters has no visible effect until
        // one has run.
        r.frames(1);
        EXPECT_NEAR(eyeAlpha(r, "Left_Eye"), alpha, 1e-3) << pair;
        EXPECT_NEAR(eyeAlpha(r, "Right_Eye"), alpha, 1e-3) << pair;
        EXPECT_EQ(r.img("Left_Eye").colour.b, 225.0f / 255.0f);
    }
    // These pairs have no shade of their own, so the eyes keep the last one given. The loop above
    // must therefore end with (3, 2), whose 200 is expected here. With the clue unseen, (3, 3)
    // also stays as it is.
    for (const Pair other : {Pair{3, 3}, Pair{5, 5}, Pair{0, 3}}) {
        r.ms->Left_Click = other.left;
        r.ms->Right_Click = other.right;
        r.frames(1);
        EXPECT_NEAR(eyeAlpha(r, "Left_Eye"), 200, 1e-3) << other;
        EXPECT_EQ(counters(r), other);
    }
}

TEST(EyeLock, TheSequenceWithTheClueSeenOpensTheLockOnTheNextFrame) {
    Room r;
    r.ms->Left_Right_Clue_Viewed = true;
    r.hold({"Left_Right_Clue_Icon", "Key_Icon"});
    for (const char* op : {"Left_Button", "Left_Button", "Right_Button", "Right_Button", "Left_Button", "Right_Button"})
        r.op(op);
    // No frame has run since the last press, so the finished pair is still visible. The frame
    // below sees it together with the clue and moves the counters to (5, 5), the opened state.
    EXPECT_EQ(counters(r), (Pair{3, 3}));
    r.frames(1);
    EXPECT_EQ(counters(r), (Pair{5, 5}));
    EXPECT_FALSE(r.button("Left_Green_Button").interactable);
    EXPECT_FALSE(r.button("Right_Green_Button").interactable);
    EXPECT_EQ(r.played("Magic_Audio"), 1u);
    EXPECT_EQ(r.obj("Key_Anim").get<engine::AnimationPlayer>()->state, "Key-Anim");
    EXPECT_TRUE(r.logged("complete"));
    EXPECT_NEAR(eyeAlpha(r, "Left_Eye"), 255, 1e-3);
    EXPECT_NEAR(eyeAlpha(r, "Right_Eye"), 255, 1e-3);
    // Opening uses up the clue icon: of the two items held the key is left, and it moves up into
    // slot_1.
    EXPECT_EQ(r.ms->Slots.size(), 1u);
    EXPECT_EQ(r.img("slot_1").sprite, "key-icon");
    r.frames(5);
    EXPECT_EQ(r.played("Magic_Audio"), 1u) << "the lock opens once";
}

TEST(EyeLock, EnteredBeforeTheClueTheLockWaitsForIt) {
    Room r;
    for (const char* op : {"Left_Button", "Left_Button", "Right_Button", "Right_Button", "Left_Button", "Right_Button"}) {
        r.op(op);
        // A frame after each press gives the lock a chance to open too early; without the clue it
        // must rest at (3, 3), keeping the shade of 200 from (3, 2).
        r.frames(1);
    }
    EXPECT_EQ(counters(r), (Pair{3, 3}));
    EXPECT_NEAR(eyeAlpha(r, "Left_Eye"), 200, 1e-3);
    // No button is pressed again: the flag alone is enough for the next frame to open the lock.
    r.ms->Left_Right_Clue_Viewed = true;
    r.frames(1);
    EXPECT_EQ(counters(r), (Pair{5, 5}));
}
