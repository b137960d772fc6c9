// When a window's next frame may start.
#include "platform/pacing.h"

#include <algorithm>

namespace engine {

FrameWait frameWait(const FramePacing& pacing, double now, double last_start, bool changed, double next_due) {
    FrameWait w;
    // A clock that went back (or a first frame) counts as a frame just started.
    const double since = std::clamp(now - last_start, 0.0, pacing.period);
    w.sleep = pacing.period - since;
    if (changed) return w;
    // Idle: the next frame starts when something falls due, the period being the least.
    const double until = std::clamp(next_due, 0.0, pacing.idle_bound);
    w.for_input = std::max(0.0, until - w.sleep);
    return w;
}

}  // namespace engine
