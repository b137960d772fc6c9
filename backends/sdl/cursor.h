// The pointer's look in a window: the game's cursor sprite made a system cursor at the window's
// scale with its hot spot scaled likewise, or hidden for the game to draw at the pointer, or the
// system's default. A state is applied only when it changes (or, for a sprite cursor, the scale
// does), so a game that sets its cursor every frame costs nothing.
#pragma once

#include <SDL.h>

#include "backends/sdl/sprites.h"
#include "platform/services.h"

namespace sdl {

class SystemCursor {
public:
    SystemCursor() = default;
    ~SystemCursor() { reset(); }
    SystemCursor(const SystemCursor&) = delete;
    SystemCursor& operator=(const SystemCursor&) = delete;

    void apply(const engine::CursorState& state, float scale, SpriteStore& sprites);
    // The game draws the cursor itself at the pointer: the system's is hidden.
    bool drawnByGame() const { return _drawn_by_game; }
    // Where the game draws the cursor in `window`, in `renderer`'s output pixels; false when it
    // draws none (the system's cursor shows, or the pointer is elsewhere).
    bool drawnAt(SDL_Window* window, SDL_Renderer* renderer, engine::Vec2& at) const;
    // Puts back the default cursor and frees the one made; before the video system goes.
    void reset();

private:
    unsigned _generation = 0;
    float _scale = 0.0f;
    bool _applied = false;
    bool _drawn_by_game = false;
    SDL_Cursor* _made = nullptr;
};

}  // namespace sdl
