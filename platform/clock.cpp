// The game clock.
#include "platform/clock.h"

#include <algorithm>

namespace engine {

int Clock::advance(float real_dt) {
    // A hitch of seconds (a debugger stop, a slow load) must not teleport fades, the clock or
    // deferred calls, so every delta is clamped before it is used.
    const float dt = std::clamp(real_dt, 0.0f, kMaxDelta);
    ++_frames;
    _unscaled_delta = dt;
    _real_time += dt;
    _delta = dt * _time_scale;
    _game_time += _delta;
    _fixed_accumulator += _delta;
    int steps = 0;
    while (_fixed_accumulator >= kFixedStep) {
        _fixed_accumulator -= kFixedStep;
        ++steps;
    }
    return steps;
}

}  // namespace engine
