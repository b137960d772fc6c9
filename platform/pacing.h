// When a window's next frame may start. A window that presents without waiting draws hundreds
// of frames a second and keeps a core busy; it is held to a frame period (the display's refresh,
// or 60 Hz where presenting does not wait for it), and where nothing changed on screen it may
// wait longer, for input or for the engine's next due event (Engine::nextDue), up to a bound
// that keeps each frame's delta under the clock's clamp. Pure: the caller reads the clock and
// sleeps, so that the rule is tested without either.
#pragma once

namespace engine {

struct FramePacing {
    double period = 1.0 / 60.0;  // seconds between frame starts
    double idle_bound = 0.2;     // the longest wait while nothing changes: below Clock::kMaxDelta
};

struct FrameWait {
    double sleep = 0.0;     // seconds to sleep whatever happens: keeps frames a period apart
    double for_input = 0.0;  // seconds more to wait that input ends early
};

// The wait before the next frame at `now`, the previous frame having started at `last_start`:
// at least the rest of the period; when the previous frame changed nothing, until the engine's
// next due event `next_due` seconds from now (0: due now), within the idle bound. Never
// negative: a frame that came late starts the next at once, with no burst to catch up.
FrameWait frameWait(const FramePacing& pacing, double now, double last_start, bool changed, double next_due);

}  // namespace engine
