// A window's frame timing: the real seconds between frames that the engine is handed, and,
// when paced, the wait before each frame (platform/pacing.h's rule on SDL's clock): the rest
// of the frame period, and after a frame that showed nothing new, on until input arrives or
// the engine's next due event.
#pragma once

#include <SDL.h>

#include <limits>

#include "platform/engine.h"
#include "platform/pacing.h"

namespace sdl {

class FramePacer {
public:
    // Presenting waits for the display where the renderer syncs to it: the pacer then keeps
    // only a floor a little under the refresh, so that the two never beat; elsewhere it holds
    // frames to 60 a second. The software renderer's sync is SDL's own delay, not the
    // display's, so it is not asked for: the pacer does the same.
    void choose(SDL_Renderer* renderer, SDL_Window* window);
    double period() const { return _pacing.period; }

    // Sleeps out the rest of the frame period; then, unless the next frame is wanted at once
    // (`busy`: rasters for the frame just shown are still being made), waits on for input or
    // `engine`'s next due events (those a frame apart gathered into one): a torch's step costs
    // one frame, not that and one more. True with `got` set when an event ended the wait: it
    // is the caller's to handle.
    bool wait(engine::Engine& engine, bool busy, SDL_Event& got);

    // Real seconds since the last call (or restart()).
    float delta();
    // The next delta starts now: the time until now is not counted (time in the background).
    void restart() { _last_counter = SDL_GetPerformanceCounter(); }

private:
    static double seconds();

    engine::FramePacing _pacing;
    double _frame_start = -std::numeric_limits<double>::infinity();
    Uint64 _last_counter = 0;
};

}  // namespace sdl
