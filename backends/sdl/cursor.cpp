// The system cursor; see cursor.h.
#include "backends/sdl/cursor.h"

#include <algorithm>
#include <cmath>

namespace sdl {

// Turns the game's cursor state into one of three looks and remembers what it applied, so that an
// unchanged state returns at once. drawnAt relies on the flag set here, and reset frees the cursor
// made here.
void SystemCursor::apply(const engine::CursorState& state, float scale, SpriteStore& sprites) {
    if (_applied && state.generation == _generation && (state.sprite.empty() || scale == _scale)) return;
    _applied = true;
    _generation = state.generation;
    _scale = scale;
    _drawn_by_game = false;
    SDL_Cursor* made = nullptr;
    if (!state.sprite.empty() && state.mode == engine::CursorMode::Drawn) {
        _drawn_by_game = true;
    } else if (!state.sprite.empty() && scale > 0.0f) {
        if (Surface s = sprites.rasterise(state.sprite, scale)) {
            // Rounding can land one past the raster: a hot spot at 31.8 in a raster 32 wide rounds
            // to 32 and is held at 31.
            const int hx = std::clamp(static_cast<int>(std::lround(state.hot_spot.x * scale)), 0, s->w - 1);
            const int hy = std::clamp(static_cast<int>(std::lround(state.hot_spot.y * scale)), 0, s->h - 1);
            made = SDL_CreateColorCursor(s.get(), hx, hy);
        }
    }
    SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
    SDL_ShowCursor(_drawn_by_game ? SDL_DISABLE : SDL_ENABLE);
    // The old cursor is freed only after another has been set in its place.
    if (_made) SDL_FreeCursor(_made);
    _made = made;
}

bool SystemCursor::drawnAt(SDL_Window* window, SDL_Renderer* renderer, engine::Vec2& at) const {
    if (!_drawn_by_game || SDL_GetMouseFocus() != window) return false;
    // The mouse is given in window units, which differ from output pixels on a scaled display: 100
    // in a window 800 wide with an output of 1600 becomes 200.
    int mx = 0, my = 0, ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetMouseState(&mx, &my);
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    if (ww <= 0 || wh <= 0) return false;
    at = {mx * static_cast<float>(ow) / ww, my * static_cast<float>(oh) / wh};
    return true;
}

void SystemCursor::reset() {
    if (!_made) return;
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(_made);
    _made = nullptr;
}

}  // namespace sdl
