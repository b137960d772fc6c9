// When a window's next frame may start: held a period apart, waiting for input or the next due
// event while nothing changes, never negative, never a burst after a late frame.
#include <gtest/gtest.h>

#include <limits>

#include "platform/pacing.h"

namespace {

// As next_due this means that no event is scheduled.
constexpr double kInf = std::numeric_limits<double>::infinity();

// now and last_start are readings of one clock, while next_due is counted from now. The two
// results follow one another: sleep first, then for_input.
struct Case {
    const char* what;
    double now, last_start;
    bool changed;
    double next_due;
    double sleep, for_input;
};

}  // namespace

TEST(FramePacing, HoldsFramesAPeriodApartAndWaitsWhileNothingChanges) {
    // A period of 0.02 and an idle bound of 0.2. At 10.005 the frame begun at 10.0 has 0.015 of
    // its period left; with an event due in 0.1 the wait for input is 0.1 - 0.015 = 0.085, and
    // with none it is 0.2 - 0.015 = 0.185.
    const engine::FramePacing pacing{0.02, 0.2};
    const Case cases[] = {
        {"a frame that changed: the rest of the period", 10.005, 10.0, true, 0.0, 0.015, 0.0},
        {"changed, whatever falls due later", 10.005, 10.0, true, 5.0, 0.015, 0.0},
        {"a frame that took the period or longer: at once", 10.05, 10.0, true, 0.0, 0.0, 0.0},
        {"late and idle: no burst, then the wait", 11.0, 10.0, false, 0.1, 0.0, 0.1},
        {"nothing changed, something due now: the period only", 10.005, 10.0, false, 0.0, 0.015, 0.0},
        {"nothing changed, due within the period", 10.005, 10.0, false, 0.01, 0.015, 0.0},
        {"nothing changed, due later: until then", 10.005, 10.0, false, 0.1, 0.015, 0.085},
        {"nothing due at all: the idle bound", 10.005, 10.0, false, kInf, 0.015, 0.185},
        {"due far on: the idle bound", 10.02, 10.0, false, 30.0, 0.0, 0.2},
        {"a clock that went back: a full period", 9.0, 10.0, true, 0.0, 0.02, 0.0},
        {"due in the past: the period only", 10.005, 10.0, false, -1.0, 0.015, 0.0},
    };
    for (const Case& c : cases) {
        const engine::FrameWait w = engine::frameWait(pacing, c.now, c.last_start, c.changed, c.next_due);
        // Differences such as 10.005 - 10.0 are not exact in binary, hence the tolerance.
        EXPECT_NEAR(w.sleep, c.sleep, 1e-9) << c.what;
        EXPECT_NEAR(w.for_input, c.for_input, 1e-9) << c.what;
    }
}
