// Puts frames on a window: lists each frame (draw_list.h), compares it with the last frame
// shown to find the damage (damage.h), and draws and shows only that: nothing when nothing
// changed; in software the damaged rectangles, redrawn on the window's surface and handed to the
// window system; with a renderer of its own, the whole frame. It keeps the last frame's list,
// and readies each frame's drawing: the sprite scale following the window's, and the cursor.
#pragma once

#include <SDL.h>

#include "backends/sdl/cursor.h"
#include "backends/sdl/draw.h"
#include "platform/engine.h"

namespace sdl {

class Presenter {
public:
    Presenter(SDL_Window* window, SDL_Renderer* renderer, SceneDrawer& drawer, SystemCursor& cursor)
        : _window(window), _renderer(renderer), _drawer(drawer), _cursor(cursor) {}

    // Draws and shows what changed since the frame before; false when nothing was shown.
    bool present(engine::Engine& engine);
    // Draws the whole frame on the output without showing it (a capture reads it back); the
    // frame after it is drawn whole.
    void drawWhole(engine::Engine& engine);
    // The next frame is drawn whole: the window was uncovered, resized or is back in front.
    void redrawAll() { _redraw_all = true; }

    // Where the canvas sits in the renderer's output now.
    Letterbox outputBox() const;

private:
    // The frame to draw, with the target (the software renderer draws into the window's
    // surface, which a resize replaces), the sprite scale and the cursor readied first.
    void listFrame(engine::Engine& engine, DrawList& out);
    // Sprites follow the window's scale, once a resize has settled.
    void followScale(float scale);

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    SceneDrawer& _drawer;
    SystemCursor& _cursor;

    // What the last frame shown drew, and the output it was drawn on; the next frame's list.
    DrawList _shown, _next;
    SDL_Surface* _last_surface = nullptr;
    SDL_Rect _last_canvas{};
    SDL_Point _last_size{};
    bool _redraw_all = true;

    float _wanted_scale = 0.0f;
    Uint64 _wanted_since = 0;
};

}  // namespace sdl
