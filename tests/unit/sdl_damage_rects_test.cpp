// Which parts of the output differ between two frames' items: what changed where, a change of
// order, inexact items redrawn whole, and when the damage becomes all of the output.
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/damage.h"

namespace {

// Every comparison below uses this output of 1000 by 600, or 600,000 pixels; the share of it that
// changed is one thing that can turn the damage full.
const SDL_Rect kOutput{0, 0, 1000, 600};
// Only the addresses matter, so the equal values do no harm: distinct objects have distinct
// addresses.
const int kA = 0, kB = 0, kC = 0, kD = 0;  // the items' keys: their addresses

// The key comes by reference because its address is stored; a temporary passed here would leave
// the item with a dangling pointer.
sdl::DrawnItem item(const int& key, SDL_Rect bounds, std::uint64_t look = 1, bool exact = true) {
    return {&key, bounds, look, exact};
}

// SDL_Rect is a plain C struct without operator==, so the fields are compared one by one.
bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

TEST(Damage, WhatChangedDamagesWhereItWasAndWhereItIs) {
    const std::vector<sdl::DrawnItem> before = {item(kA, {0, 0, 1000, 600}), item(kB, {100, 100, 50, 50}),
                                                item(kC, {800, 400, 40, 40})};
    struct Case {
        const char* what;
        std::vector<sdl::DrawnItem> now;
        std::vector<SDL_Rect> rects;
    };
    // Worked numbers: the move by 20 joins x 100..150 with 120..170 into 100..170, 70 wide. The
    // item moved to 980,590 would end at 1020,630, so 20 by 10 of it is left inside the output,
    // and its old place is damaged as well.
    const Case cases[] = {
        {"nothing changed", before, {}},
        {"a new look in place", {before[0], item(kB, {100, 100, 50, 50}, 2), before[2]}, {{100, 100, 50, 50}}},
        {"moved: both places, merged where they touch",
         {before[0], item(kB, {120, 100, 50, 50}), before[2]}, {{100, 100, 70, 50}}},
        {"moved far: two rectangles", {before[0], item(kB, {500, 100, 50, 50}), before[2]},
         {{100, 100, 50, 50}, {500, 100, 50, 50}}},
        {"hidden", {before[0], before[2]}, {{100, 100, 50, 50}}},
        {"shown", {before[0], before[1], item(kD, {300, 300, 10, 10}), before[2]}, {{300, 300, 10, 10}}},
        {"two changes apart", {before[0], item(kB, {100, 100, 50, 50}, 3), item(kC, {800, 400, 40, 40}, 3)},
         {{100, 100, 50, 50}, {800, 400, 40, 40}}},
        {"cut to the output", {before[0], before[1], item(kC, {980, 590, 40, 40}, 3)},
         {{800, 400, 40, 40}, {980, 590, 20, 10}}},
    };
    for (const Case& c : cases) {
        const sdl::Damage d = sdl::compare(before, c.now, kOutput);
        EXPECT_FALSE(d.full) << c.what;
        // Equal counts, with each wanted rectangle found, mean the two sets match, since no case
        // lists a rectangle twice.
        ASSERT_EQ(d.rects.size(), c.rects.size()) << c.what;
        for (const SDL_Rect& want : c.rects) {
            bool found = false;
            // The search ignores order: compare may return its rectangles in any sequence.
            for (const SDL_Rect& r : d.rects) found = found || same(r, want);
            EXPECT_TRUE(found) << c.what << ": no " << want.x << "," << want.y << " " << want.w << "x" << want.h;
        }
    }
}

TEST(Damage, AnInexactItemTouchedIsRedrawnWhole) {
    // A stretched copy under a small change, and one far from it that stays as it was.
    const std::vector<sdl::DrawnItem> before = {item(kA, {0, 0, 400, 300}, 1, false), item(kB, {50, 50, 10, 10}),
                                                item(kC, {600, 400, 100, 100}, 1, false)};
    std::vector<sdl::DrawnItem> now = before;
    // The change itself covers 10 by 10 at 50,50. It grows to 400 by 300 because kA lies under it
    // and is inexact; kC starts at 600,400, out of reach, and adds nothing.
    now[1].look = 2;
    const sdl::Damage d = sdl::compare(before, now, kOutput);
    ASSERT_FALSE(d.full);
    ASSERT_EQ(d.rects.size(), 1u);
    EXPECT_TRUE(same(d.rects[0], {0, 0, 400, 300}));
}

TEST(Damage, ReorderedManyOrLargeChangesDamageEverything) {
    const std::vector<sdl::DrawnItem> before = {item(kA, {0, 0, 10, 10}), item(kB, {100, 0, 10, 10})};
    // Bounds and looks are the same and the items do not even overlap; the swapped order alone
    // makes the damage full.
    EXPECT_TRUE(sdl::compare(before, {before[1], before[0]}, kOutput).full) << "order changed";
    // 900 by 500 is 450,000 of 600,000 pixels, three quarters of the output.
    EXPECT_TRUE(sdl::compare(before, {before[0], item(kB, {0, 0, 900, 500}, 1)}, kOutput).full) << "most of it";
    std::vector<sdl::DrawnItem> many_before, many_now;
    static int keys[20];
    for (int i = 0; i < 20; ++i) {
        // Steps of 50 with items 10 wide leave gaps of 40, so neighbours do not touch. Together
        // they cover just 2,000 pixels, so it is their number, not their area, that makes the
        // damage full.
        many_before.push_back(item(keys[i], {i * 50, 0, 10, 10}));
        many_now.push_back(item(keys[i], {i * 50, 0, 10, 10}, 2));
    }
    EXPECT_TRUE(sdl::compare(many_before, many_now, kOutput).full) << "more rectangles than are worth it";
    // Nothing before at all: what there is now.
    const sdl::Damage first = sdl::compare({}, before, kOutput);
    // An empty earlier frame does not by itself mean full damage: the two small items give one
    // rectangle each.
    EXPECT_FALSE(first.full);
    EXPECT_EQ(first.rects.size(), 2u);
}
