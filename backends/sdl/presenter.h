// Puts frames on a window: lists each frame (draw_list.h), compares it with the last frame
// shown to find the damage (damage.h), and draws only that, onto whatever keeps the frame's
// pixels between presents (Keeping): nothing at all when nothing changed. It keeps the last
// frame's list, and readies each frame's drawing: the sprite scale following the window's, and
// the cursor.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "backends/sdl/cursor.h"
#include "backends/sdl/draw.h"
#include "platform/engine.h"

namespace sdl {

// Where a window's frame is kept between presents, so that the next frame draws only what
// changed. A back buffer's pixels are gone after a present on most renderers (a GPU's swap
// chain, a browser's canvas); a texture's are not, and copying it whole costs a GPU next to
// nothing. Software OpenGL pays that copy pixel by pixel (some 9 ms a frame for 1280x720 under
// Mesa's llvmpipe), but it presents by copying a back buffer that it keeps.
enum class Keeping {
    Surface,     // the software renderer: the window's surface, handed over by rectangles
    BackBuffer,  // software OpenGL on X11 (Mesa's llvmpipe, softpipe): the back buffer itself
    Texture,     // a canvas texture at the output's size, copied whole to the output each frame
    Nothing,     // every frame that changed is drawn whole (a renderer with no target textures)
    COUNT
};

class Presenter {
public:
    // `keeping`: where frames are kept, instead of what suits the renderer (tests).
    Presenter(SDL_Window* window, SDL_Renderer* renderer, SceneDrawer& drawer, SystemCursor& cursor,
              std::optional<Keeping> keeping = std::nullopt);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // What suits the renderer.
    static Keeping keepingFor(SDL_Renderer* renderer);
    Keeping keeping() const { return _keeping; }

    // Draws and shows what changed since the frame before; false when nothing was shown.
    bool present(engine::Engine& engine);
    // The two halves of present(): draws what changed onto the output and says where (none:
    // nothing was drawn, and the output keeps the frame shown); then shows it.
    Damage drawChanges(engine::Engine& engine);
    void show(const Damage& damage);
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
    // Keeping::Texture's texture at the output's size, made anew (and the frame then drawn
    // whole) when the size changed; null otherwise, or when none can be made (Keeping::Nothing
    // from then on).
    SDL_Texture* canvasTexture();
    // Draws `list` (whole, or only `regions` when not null) where frames are kept, and puts it
    // on the output.
    void drawOnOutput(const DrawList& list, const std::vector<SDL_Rect>* regions);

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    SceneDrawer& _drawer;
    SystemCursor& _cursor;
    Keeping _keeping;

    // What the last frame shown drew, and the output it was drawn on; the next frame's list.
    DrawList _shown, _next;
    SDL_Surface* _last_surface = nullptr;
    SDL_Rect _last_canvas{};
    SDL_Point _last_output{};
    bool _redraw_all = true;

    SDL_Texture* _canvas = nullptr;
    SDL_Point _canvas_size{};

    float _wanted_scale = 0.0f;
    Uint64 _wanted_since = 0;
};

}  // namespace sdl
