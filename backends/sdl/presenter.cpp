// Putting frames on a window; see presenter.h.
#include "backends/sdl/presenter.h"

#include <SDL_opengl.h>

#include <cstring>
#include <utility>

namespace sdl {

namespace {

constexpr Uint64 kScaleSettleMs = 200;  // a resize drag re-rasterises once, when it stops

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

SDL_Point outputSize(SDL_Renderer* renderer) {
    SDL_Point size{};
    if (renderer) SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
    return size;
}

// Mesa's software rasterisers under GLX present by copying their back buffer into the window,
// and keep it.
bool softwareGlOnX11(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    const char* video = SDL_GetCurrentVideoDriver();
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0 || !video ||
        std::strcmp(video, "x11") != 0)
        return false;
    // The renderer's context is the current one on this thread once it has been made.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = get ? reinterpret_cast<const char*>(get(GL_RENDERER)) : nullptr;
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
}

}  // namespace

Presenter::Presenter(SDL_Window* window, SDL_Renderer* renderer, SceneDrawer& drawer, SystemCursor& cursor,
                     std::optional<Keeping> keeping)
    : _window(window),
      _renderer(renderer),
      _drawer(drawer),
      _cursor(cursor),
      _keeping(keeping ? *keeping : keepingFor(renderer)) {}

Presenter::~Presenter() {
    if (_canvas) SDL_DestroyTexture(_canvas);
}

Keeping Presenter::keepingFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) return Keeping::Surface;
    if (softwareGlOnX11(renderer)) return Keeping::BackBuffer;
    return SDL_RenderTargetSupported(renderer) ? Keeping::Texture : Keeping::Nothing;
}

Letterbox Presenter::outputBox() const {
    const SDL_Point size = outputSize(_renderer);
    return Letterbox::fit(size.x, size.y);
}

void Presenter::followScale(float scale) {
    if (scale <= 0.0f) return;
    const Uint64 now = SDL_GetTicks64();
    if (scale != _wanted_scale) {
        _wanted_scale = scale;
        _wanted_since = now;
    }
    SpriteStore& store = _drawer.sprites();
    if (store.scale() != scale && (store.textureCount() == 0 || now - _wanted_since >= kScaleSettleMs))
        store.setScale(scale);
}

void Presenter::listFrame(engine::Engine& engine, DrawList& out) {
    if (_keeping == Keeping::Surface) _drawer.setTarget(SDL_GetWindowSurface(_window));
    const Letterbox box = outputBox();
    followScale(box.scale);
    _cursor.apply(engine.cursor(), box.scale, _drawer.sprites());
    _drawer.list(engine, box, out);
    engine::Vec2 at;
    if (!box.empty() && _cursor.drawnAt(_window, _renderer, at))
        _drawer.listSpriteAt(out, engine.cursor().sprite, at, engine.cursor().hot_spot, box.scale);
}

SDL_Texture* Presenter::canvasTexture() {
    if (_keeping != Keeping::Texture) return nullptr;
    const SDL_Point size = outputSize(_renderer);
    if (size.x <= 0 || size.y <= 0) return nullptr;
    if (_canvas && _canvas_size.x == size.x && _canvas_size.y == size.y) return _canvas;
    if (_canvas) SDL_DestroyTexture(_canvas);
    _canvas = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!_canvas) {
        // Whole frames from here on: no worse than a renderer without textures to draw into.
        _keeping = Keeping::Nothing;
        return nullptr;
    }
    _canvas_size = size;
    // Copied pixel for pixel, replacing what the output held.
    SDL_SetTextureBlendMode(_canvas, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_canvas, SDL_ScaleModeNearest);
    // What a new texture holds is undefined.
    _redraw_all = true;
    return _canvas;
}

void Presenter::drawOnOutput(const DrawList& list, const std::vector<SDL_Rect>* regions) {
    SDL_Texture* canvas = canvasTexture();
    if (canvas) SDL_SetRenderTarget(_renderer, canvas);
    if (regions) _drawer.drawRegions(list, *regions);
    else _drawer.draw(list);
    if (!canvas) return;
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, canvas, nullptr, nullptr);
}

void Presenter::drawWhole(engine::Engine& engine) {
    listFrame(engine, _next);
    drawOnOutput(_next, nullptr);
    // The next frame's damage is found against no list: it is drawn whole.
    _redraw_all = true;
}

Damage Presenter::drawChanges(engine::Engine& engine) {
    listFrame(engine, _next);
    const Letterbox& box = _next.box;
    // The output's size decides the surface's and the texture's, and what a back buffer holds
    // after a resize; a texture made anew is drawn whole.
    SDL_Surface* surface = _keeping == Keeping::Surface ? SDL_GetWindowSurface(_window) : nullptr;
    canvasTexture();
    const SDL_Rect canvas = canvasRect(box);
    const SDL_Point output = outputSize(_renderer);
    const bool same_output = surface == _last_surface && sameRect(canvas, _last_canvas) &&
                             output.x == _last_output.x && output.y == _last_output.y;
    Damage damage;
    damage.full = _redraw_all || !same_output || box.empty();
    if (!damage.full) damage = compare(_shown.items, _next.items, canvas);
    std::swap(_shown, _next);
    _last_surface = surface;
    _last_canvas = canvas;
    _last_output = output;
    _redraw_all = false;
    if (damage.none()) return damage;
    // Kept nowhere, a frame that changed is drawn whole.
    if (_keeping == Keeping::Nothing) damage = Damage{true, {}};
    drawOnOutput(_shown, damage.full ? nullptr : &damage.rects);
    return damage;
}

void Presenter::show(const Damage& damage) {
    if (_keeping == Keeping::Surface && !damage.full) {
        SDL_RenderFlush(_renderer);
        SDL_UpdateWindowSurfaceRects(_window, damage.rects.data(), static_cast<int>(damage.rects.size()));
    } else {
        SDL_RenderPresent(_renderer);
    }
}

bool Presenter::present(engine::Engine& engine) {
    const Damage damage = drawChanges(engine);
    if (damage.none()) return false;
    show(damage);
    return true;
}

}  // namespace sdl
