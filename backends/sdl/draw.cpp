// Draws the engine's scene with an SDL renderer.
#include "backends/sdl/draw.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets.h"

namespace sdl {

namespace {

using engine::kPi;

// SDL's software renderer works out scaled and turned copies in 16-bit coordinates, and a
// destination reaching past them crashes it: a larger copy is cut to the canvas first.
constexpr float kSafeExtent = 16384.0f;

bool withinSafeExtent(const SDL_FRect& r) {
    return r.x > -kSafeExtent && r.y > -kSafeExtent && r.x + r.w < kSafeExtent && r.y + r.h < kSafeExtent;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SceneDrawer::SceneDrawer(engine::Log& log, SDL_Renderer* renderer, const std::string& assets, bool progressive)
    : _renderer(renderer),
      _software(isSoftware(renderer)),
      _sprites(log, renderer, assets + "/sprites", _software, progressive),
      _text(log, renderer, assets + "/fonts/DejaVuSans.ttf") {}

void SceneDrawer::fill(const Placement& p, SDL_Colour c) {
    if (c.a == 0 || p.rect.w <= 0.0f || p.rect.h <= 0.0f) return;
    if (std::abs(p.angle) < 0.01) {
        SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(_renderer, &p.rect);
        return;
    }
    const float cx = p.rect.x + p.rect.w * 0.5f, cy = p.rect.y + p.rect.h * 0.5f;
    const float rad = static_cast<float>(p.angle * kPi / 180.0);
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float hx = p.rect.w * 0.5f, hy = p.rect.h * 0.5f;
    SDL_Vertex v[4];
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = {cx + corners[i][0] * cs - corners[i][1] * sn,
                         cy + corners[i][0] * sn + corners[i][1] * cs};
        v[i].color = c;
        v[i].tex_coord = {0.0f, 0.0f};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, indices, 6);
}

std::optional<CanvasCut> cutToCanvas(const SDL_FRect& dst, int tw, int th, const SDL_Rect& canvas) {
    if (tw <= 0 || th <= 0 || !(dst.w > 0.0f) || !(dst.h > 0.0f) || !std::isfinite(dst.x) || !std::isfinite(dst.y) ||
        !std::isfinite(dst.w) || !std::isfinite(dst.h))
        return std::nullopt;
    // The texture's pixels that fall on the canvas, whole, and where they go.
    const double kx = static_cast<double>(dst.w) / tw, ky = static_cast<double>(dst.h) / th;
    const double x0 = std::max<double>(canvas.x, dst.x), x1 = std::min<double>(canvas.x + canvas.w, dst.x + static_cast<double>(dst.w));
    const double y0 = std::max<double>(canvas.y, dst.y), y1 = std::min<double>(canvas.y + canvas.h, dst.y + static_cast<double>(dst.h));
    if (!(x0 < x1) || !(y0 < y1)) return std::nullopt;
    CanvasCut cut;
    SDL_Rect& src = cut.src;
    src.x = static_cast<int>(std::clamp(std::floor((x0 - dst.x) / kx), 0.0, tw - 1.0));
    src.y = static_cast<int>(std::clamp(std::floor((y0 - dst.y) / ky), 0.0, th - 1.0));
    src.w = static_cast<int>(std::clamp(std::ceil((x1 - dst.x) / kx), src.x + 1.0, static_cast<double>(tw))) - src.x;
    src.h = static_cast<int>(std::clamp(std::ceil((y1 - dst.y) / ky), src.y + 1.0, static_cast<double>(th))) - src.y;
    cut.part = {static_cast<float>(dst.x + src.x * kx), static_cast<float>(dst.y + src.y * ky),
                static_cast<float>(src.w * kx), static_cast<float>(src.h * ky)};
    // The cut reaches at most a texture pixel past the canvas, and the renderer scales what
    // reaches past its surface in a buffer as large as the copy: a texture pixel larger than a
    // quarter of the canvas is left undrawn, so that buffer stays within 1.5 canvases a side.
    const double mx = canvas.w * 0.25, my = canvas.h * 0.25;
    if (cut.part.x < canvas.x - mx || cut.part.y < canvas.y - my ||
        cut.part.x + cut.part.w > canvas.x + canvas.w + mx || cut.part.y + cut.part.h > canvas.y + canvas.h + my)
        return std::nullopt;
    return cut;
}

void SceneDrawer::copyTexture(SDL_Texture* texture, const SDL_FRect& dst) {
    // The software renderer scales a copy that reaches past its surface in a buffer of the
    // copy's whole size first: a copy not within the canvas is cut to it, or a sprite scaled
    // far past the screen costs gigabytes and seconds a frame.
    const bool on_canvas = dst.x >= _canvas.x && dst.y >= _canvas.y && dst.x + dst.w <= _canvas.x + _canvas.w &&
                           dst.y + dst.h <= _canvas.y + _canvas.h;
    if (!_software || on_canvas) {
        SDL_RenderCopyF(_renderer, texture, nullptr, &dst);
        return;
    }
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return;
    if (const auto cut = cutToCanvas(dst, tw, th, _canvas)) SDL_RenderCopyF(_renderer, texture, &cut->src, &cut->part);
}

void SceneDrawer::copyBands(const SpriteStore::Sprite& s, int x, int y, Uint8 alpha) {
    SDL_SetTextureColorMod(s.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(s.texture, alpha);
    for (const Band& b : s.bands) {
        SDL_SetTextureBlendMode(s.texture, b.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect dst{x + b.rect.x, y + b.rect.y, b.rect.w, b.rect.h};
        SDL_RenderCopy(_renderer, s.texture, &b.rect, &dst);
    }
}

// Within a pixel of the raster's size: drawn pixel for pixel.
bool SceneDrawer::drawnAtItsSize(const SpriteStore::Sprite& s, int w, int h) {
    return std::abs(s.pixel_width - w) <= 1 && std::abs(s.pixel_height - h) <= 1;
}

void SceneDrawer::copy(const std::string& name, const SpriteStore::Sprite& base, const Placement& p, SDL_Colour c,
                       bool exact) {
    if (c.a == 0 || p.rect.w <= 0.0f || p.rect.h <= 0.0f) return;
    const bool turned = std::abs(p.angle) >= 0.01 || p.flip != SDL_FLIP_NONE;
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255;
    const float cx = p.rect.x + p.rect.w * 0.5f, cy = p.rect.y + p.rect.h * 0.5f;
    // Past this many pixels a side a rectangle's size is no longer a whole number of pixels
    // that a prepared copy could be asked for: the renderer draws what it can of it.
    constexpr float kMostPrepared = 1 << 24;
    if (_software && p.rect.w < kMostPrepared && p.rect.h < kMostPrepared) {
        // The software renderer turns and tints every pixel of every frame slowly; it draws a
        // copy prepared once instead, pixel for pixel, skipping transparent parts.
        const int w = static_cast<int>(std::lround(p.rect.w)), h = static_cast<int>(std::lround(p.rect.h));
        const SpriteStore::Sprite* s = &base;
        if (turned || tinted || (exact && !drawnAtItsSize(base, w, h)))
            s = _sprites.variant(name, w, h, static_cast<float>(p.angle), p.flip != SDL_FLIP_NONE,
                                 {c.r, c.g, c.b, 255});
        if (!s) return;
        if (s->stretch != 1.0f) {
            // A copy shrunk to the largest raster made: the renderer stretches it, clipped to
            // the canvas, which costs only the pixels that show.
            const float sw = s->pixel_width * s->stretch, sh = s->pixel_height * s->stretch;
            const SDL_FRect dst{cx - sw * 0.5f, cy - sh * 0.5f, sw, sh};
            SDL_SetTextureColorMod(s->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(s->texture, c.a);
            SDL_SetTextureBlendMode(s->texture, s->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            copyTexture(s->texture, dst);
            return;
        }
        if (s != &base || drawnAtItsSize(base, w, h)) {
            const int x = static_cast<int>(std::lround(cx - s->pixel_width * 0.5f)),
                      y = static_cast<int>(std::lround(cy - s->pixel_height * 0.5f));
            if (s->blit && _target && c.a == 255) {
                // Straight onto the renderer's surface, after what the renderer still holds.
                SDL_RenderFlush(_renderer);
                SDL_Rect kept;
                SDL_GetClipRect(_target, &kept);
                SDL_SetClipRect(_target, &_clip);
                SDL_Rect dst{x, y, s->pixel_width, s->pixel_height};
                SDL_BlitSurface(s->blit, nullptr, _target, &dst);
                SDL_SetClipRect(_target, &kept);
            } else {
                copyBands(*s, x, y, c.a);
            }
            return;
        }
    }
    // A renderer that scales on its own still gets a raster of the drawn size, sharp where a
    // scaled one would be blurred; it turns and tints that itself.
    const SpriteStore::Sprite* s = &base;
    if (!_software && exact && p.rect.w < kMostPrepared && p.rect.h < kMostPrepared) {
        const int w = static_cast<int>(std::lround(p.rect.w)), h = static_cast<int>(std::lround(p.rect.h));
        if (!drawnAtItsSize(base, w, h)) s = _sprites.variant(name, w, h, 0.0f, false, {255, 255, 255, 255});
        if (!s) s = &base;
    }
    SDL_SetTextureColorMod(s->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(s->texture, c.a);
    // An opaque sprite drawn at full opacity needs no blending.
    SDL_SetTextureBlendMode(s->texture, s->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!turned)
        copyTexture(s->texture, p.rect);
    else if (!_software || withinSafeExtent(p.rect))  // else too large to turn: not drawn
        SDL_RenderCopyExF(_renderer, s->texture, nullptr, &p.rect, p.angle, nullptr, p.flip);
}

void SceneDrawer::copyText(SDL_Texture* texture, const SDL_FRect& dst, SDL_Colour c, double angle, SDL_FPoint pivot) {
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (std::abs(angle) < 0.01)
        copyTexture(texture, dst);
    else if (!_software || withinSafeExtent(dst))
        SDL_RenderCopyExF(_renderer, texture, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
}

void SceneDrawer::drawItem(const DrawList& list, const DrawnItem& item) {
    for (std::uint32_t i = item.first; i < item.first + item.count; ++i) {
        const DrawOp& op = list.ops[i];
        switch (op.kind) {
            case DrawOp::Kind::Fill: fill(op.at, op.colour); break;
            case DrawOp::Kind::Sprite: copy(*op.sprite, *op.source, op.at, op.colour, op.prepared); break;
            case DrawOp::Kind::Text: copyText(op.texture, op.at.rect, op.colour, op.at.angle, op.pivot); break;
        }
    }
}

void SceneDrawer::prepareSprites(engine::Scene& scene) {
    // A warm-up, not a walk the list depends on: the images' sprites that have no raster yet
    // are made on several threads at once before the list asks for them one by one.
    std::vector<const std::string*> wanted;
    for (const engine::SceneObject* o : scene.ordered())
        if (o->activeInHierarchy())
            if (auto* img = o->get<engine::ImageWidget>(); img && !img->sprite.empty()) wanted.push_back(&img->sprite);
    _sprites.prepare(wanted);
}

void SceneDrawer::begin(const DrawList& list) {
    // Nothing spills onto the bars.
    _canvas = canvasRect(list.box);
    _clip = _canvas;
}

void SceneDrawer::end() {
    _clip = _canvas;
    SDL_RenderSetClipRect(_renderer, nullptr);
    _text.endFrame();
    _sprites.endFrame();
}

void SceneDrawer::draw(const DrawList& list) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    // In software clearing 1920x1080 costs a tenth of a frame's budget: skipped where the first
    // item leaves nothing of it to show.
    const Letterbox& box = list.box;
    if (!_software || !list.scene || box.x > 0.5f || box.y > 0.5f || !coversCanvas(list, box))
        SDL_RenderClear(_renderer);
    begin(list);
    if (list.scene) {
        SDL_RenderSetClipRect(_renderer, &_canvas);
        for (const DrawnItem& item : list.items) drawItem(list, item);
    }
    end();
}

void SceneDrawer::drawRegions(const DrawList& list, const std::vector<SDL_Rect>& regions) {
    if (!list.scene) return;
    begin(list);
    for (const SDL_Rect& r : regions) {
        _clip = r;
        SDL_RenderSetClipRect(_renderer, &r);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(_renderer, &r);
        for (const DrawnItem& item : list.items)
            if (SDL_HasIntersection(&item.bounds, &_clip)) drawItem(list, item);
    }
    end();
}

void SceneDrawer::draw(engine::Engine& engine, const Letterbox& box) {
    list(engine, box, _scratch);
    draw(_scratch);
}

}  // namespace sdl
