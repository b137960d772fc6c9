// A window's frame timing; see pacer.h.
#include "backends/sdl/pacer.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace sdl {

double FramePacer::seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void FramePacer::choose(SDL_Renderer* renderer, SDL_Window* window) {
    SDL_RendererInfo info;
    const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    const int refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    // At 60 Hz with vsync the floor is 0.95 / 60, about 15.8 ms against the display's 16.7 ms. An
    // unknown refresh rate counts as 60.
    _pacing.period = vsync ? 0.95 / (refresh > 0 ? refresh : 60) : 1.0 / 60.0;
}

bool FramePacer::wait(engine::Engine& engine, bool busy, SDL_Event& got) {
    const engine::FrameWait wait =
        engine::frameWait(_pacing, seconds(), _frame_start, busy, busy ? 0.0 : engine.nextDue(_pacing.period));
    if (wait.sleep > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait.sleep));
    // Rounded up to whole milliseconds: a wait of 0.4 ms becomes 1, where rounding down would give
    // 0 and return at once.
    const bool woken = wait.for_input > 0.0 &&
                       SDL_WaitEventTimeout(&got, static_cast<int>(std::ceil(wait.for_input * 1000.0))) != 0;
    // Taken after both waits, so the next call measures its period from when this frame starts.
    _frame_start = seconds();
    return woken;
}

float FramePacer::delta() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // Ticks are subtracted as integers first, so a large counter value costs the small difference
    // no precision.
    const double dt = static_cast<double>(now - _last_counter) / static_cast<double>(SDL_GetPerformanceFrequency());
    _last_counter = now;
    return static_cast<float>(dt);
}

}  // namespace sdl
