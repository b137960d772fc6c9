// Putting frames on a window; see presenter.h.
#include "backends/sdl/presenter.h"

#include <utility>

namespace sdl {

namespace {

constexpr Uint64 kScaleSettleMs = 200;  // a resize drag re-rasterises once, when it stops

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

Letterbox Presenter::outputBox() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return Letterbox::fit(w, h);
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
    if (_drawer.software()) _drawer.setTarget(SDL_GetWindowSurface(_window));
    const Letterbox box = outputBox();
    followScale(box.scale);
    _cursor.apply(engine.cursor(), box.scale, _drawer.sprites());
    _drawer.list(engine, box, out);
    engine::Vec2 at;
    if (!box.empty() && _cursor.drawnAt(_window, _renderer, at))
        _drawer.listSpriteAt(out, engine.cursor().sprite, at, engine.cursor().hot_spot, box.scale);
}

void Presenter::drawWhole(engine::Engine& engine) {
    listFrame(engine, _next);
    _drawer.draw(_next);
    // What is on the output now is no frame the lists know of.
    _redraw_all = true;
}

bool Presenter::present(engine::Engine& engine) {
    listFrame(engine, _next);
    const Letterbox& box = _next.box;
    SDL_Surface* surface = _drawer.software() ? SDL_GetWindowSurface(_window) : nullptr;
    const SDL_Rect canvas = canvasRect(box);
    const bool same_output = surface == _last_surface && sameRect(canvas, _last_canvas) &&
                             (!surface || (surface->w == _last_size.x && surface->h == _last_size.y));
    Damage damage;
    damage.full = _redraw_all || !same_output || box.empty();
    if (!damage.full) damage = compare(_shown.items, _next.items, canvas);
    std::swap(_shown, _next);
    _last_surface = surface;
    _last_canvas = canvas;
    if (surface) _last_size = {surface->w, surface->h};
    _redraw_all = false;
    if (damage.none()) return false;
    if (surface && !damage.full) {
        _drawer.drawRegions(_shown, damage.rects);
        SDL_RenderFlush(_renderer);
        SDL_UpdateWindowSurfaceRects(_window, damage.rects.data(), static_cast<int>(damage.rects.size()));
    } else {
        _drawer.draw(_shown);
        SDL_RenderPresent(_renderer);
    }
    return true;
}

}  // namespace sdl
