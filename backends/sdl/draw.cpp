// Draws the engine's scene with an SDL renderer.
#include "backends/sdl/draw.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets.h"

namespace sdl {

namespace {

using engine::kPi;

Uint8 byte(float v) { return colourByte(v); }
SDL_Colour bytes(const engine::Colour& c) { return drawnColour(c); }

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

SceneDrawer::Placement SceneDrawer::place(const engine::SceneObject& o, const Letterbox& box) {
    const engine::Affine w = o.worldTransform();
    const engine::Vec2 scale = w.scale();
    const engine::Vec2 centre = box.toWindow(w.apply({0.0f, 0.0f}));
    const float width = o.size().x * scale.x * box.scale, height = o.size().y * scale.y * box.scale;
    Placement p;
    p.rect = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    p.angle = w.rotationDeg();
    // A mirrored transform (one negative scale) draws the image flipped; its turn is then read
    // from the unmirrored y axis, or a flip in x would come out as a half turn.
    if (w.a * w.d - w.b * w.c < 0.0f) {
        p.flip = SDL_FLIP_HORIZONTAL;
        p.angle = std::atan2(-w.c, w.d) * 180.0 / kPi;
    }
    return p;
}

void SceneDrawer::fill(const Placement& p, const engine::Colour& colour) {
    const SDL_Colour c = bytes(colour);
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
    if (tw <= 0 || th <= 0 || !(dst.w > 0.0f) || !(dst.h > 0.0f)) return std::nullopt;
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

void SceneDrawer::copy(const std::string& name, const SpriteStore::Sprite& base, const Placement& p,
                       const engine::Colour& colour, bool exact) {
    const SDL_Colour c = bytes(colour);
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

void SceneDrawer::drawImage(const engine::SceneObject& o, const engine::ImageWidget& img,
                            const Letterbox& box) {
    Placement p = place(o, box);
    if (img.sprite.empty()) {
        // An image with no sprite is a plain panel of its colour, unless it is marked as none.
        if (img.panel) fill(p, img.colour);
        return;
    }
    const SpriteStore::Sprite* s = _sprites.get(img.sprite);
    if (!s) return;
    copy(img.sprite, *s, imagePlacement(o, img, *s, box), img.colour);
}

SceneDrawer::Placement SceneDrawer::imagePlacement(const engine::SceneObject& o, const engine::ImageWidget& img,
                                                   const SpriteStore::Sprite& s, const Letterbox& box) {
    Placement p = place(o, box);
    if (img.preserveAspect && s.width > 0 && s.height > 0 && p.rect.w > 0 && p.rect.h > 0) {
        const float k = std::min(p.rect.w / s.width, p.rect.h / s.height);
        const float w = s.width * k, h = s.height * k;
        p.rect = {p.rect.x + (p.rect.w - w) * 0.5f, p.rect.y + (p.rect.h - h) * 0.5f, w, h};
    }
    return p;
}

const TextCache::Text* SceneDrawer::labelText(const engine::SceneObject& o, const engine::TextLabel& label,
                                              const Letterbox& box, Placement& p, SDL_FRect& dst) {
    if (label.text.empty() || bytes(label.colour).a == 0) return nullptr;
    p = place(o, box);
    const float world_scale = o.worldTransform().scale().y;
    const int px = wholePixels(static_cast<double>(label.fontSize) * world_scale * box.scale);
    if (px <= 0) return nullptr;
    const Align align = label.align;
    const int wrap = wholePixels(p.rect.w);
    const TextCache::Text* t = _text.get(label.text, px, wrap, align);
    if (!t) return nullptr;
    dst = {p.rect.x, p.rect.y + (p.rect.h - t->height) * 0.5f, static_cast<float>(t->width),
           static_cast<float>(t->height)};
    if (align == Align::Centre) dst.x += (p.rect.w - t->width) * 0.5f;
    else if (align == Align::Right) dst.x += p.rect.w - t->width;
    return t;
}

void SceneDrawer::drawLabel(const engine::SceneObject& o, const engine::TextLabel& label,
                            const Letterbox& box) {
    Placement p;
    SDL_FRect dst;
    const TextCache::Text* t = labelText(o, label, box, p, dst);
    if (!t) return;
    const SDL_Colour c = bytes(label.colour);
    SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->texture, c.a);
    if (std::abs(p.angle) < 0.01) {
        copyTexture(t->texture, dst);
    } else if (!_software || withinSafeExtent(dst)) {
        // Turn about the label's centre, not the text's.
        const SDL_FPoint pivot{p.rect.x + p.rect.w * 0.5f - dst.x, p.rect.y + p.rect.h * 0.5f - dst.y};
        SDL_RenderCopyExF(_renderer, t->texture, nullptr, &dst, p.angle, &pivot, SDL_FLIP_NONE);
    }
}

void SceneDrawer::drawScrollbar(const engine::SceneObject& o, const engine::Scrollbar& bar,
                                const Letterbox& box) {
    Placement p = place(o, box);
    fill(p, {0.0f, 0.0f, 0.0f, 0.35f});
    const float size = std::clamp(bar.barSize, 0.05f, 1.0f), value = std::clamp(bar.value, 0.0f, 1.0f);
    // A vertical bar's value runs from the bottom up, as a slider's does.
    if (bar.vertical) {
        const float h = p.rect.h * size;
        p.rect.y += (p.rect.h - h) * (1.0f - value);
        p.rect.h = h;
    } else {
        const float w = p.rect.w * size;
        p.rect.x += (p.rect.w - w) * value;
        p.rect.w = w;
    }
    fill(p, {0.92f, 0.84f, 0.68f, 0.9f});
}

void SceneDrawer::drawParticles(const engine::SceneObject& o, const engine::ParticleEffect& fx,
                                const Letterbox& box, double time) {
    if (fx.sprite.empty() || fx.count <= 0) return;
    const SpriteStore::Sprite* s = _sprites.get(fx.sprite);
    if (!s) return;
    const engine::Affine w = o.worldTransform();
    const engine::Vec2 centre = w.apply({0.0f, 0.0f});
    const float world_scale = w.scale().x;
    const int count = std::min(fx.count, 48);
    // Copies circle the object, each pulsing in size and opacity a little out of step.
    for (int i = 0; i < count; ++i) {
        const double phase = i * 2.0 * kPi / count;
        const double a = time * fx.speed + phase;
        const double pulse = 0.5 + 0.5 * std::sin(time * 3.0 + phase * 2.0);
        const engine::Vec2 at{centre.x + static_cast<float>(std::cos(a) * fx.radius * world_scale),
                              centre.y + static_cast<float>(std::sin(a) * fx.radius * world_scale)};
        const float k = static_cast<float>(0.6 + 0.4 * pulse) * world_scale * box.scale;
        const engine::Vec2 out = box.toWindow(at);
        Placement p;
        p.rect = {out.x - s->width * k * 0.5f, out.y - s->height * k * 0.5f, s->width * k, s->height * k};
        copy(fx.sprite, *s, p, {1.0f, 1.0f, 1.0f, static_cast<float>(0.35 + 0.65 * pulse)}, false);
    }
}

void SceneDrawer::drawSpriteAt(const std::string& sprite, engine::Vec2 at, engine::Vec2 hot, float scale) {
    const SpriteStore::Sprite* s = _sprites.get(sprite);
    if (!s || scale <= 0.0f) return;
    Placement p;
    p.rect = {at.x - hot.x * scale, at.y - hot.y * scale, s->width * scale, s->height * scale};
    copy(sprite, *s, p, engine::Colour::white());
}

bool SceneDrawer::coversCanvas(const engine::Scene& scene) {
    // The first object drawn, when it is an opaque image over the whole canvas (a wall, a
    // loading screen), leaves nothing of the clear to show: in software clearing 1920x1080
    // costs a tenth of a frame's budget.
    for (const engine::SceneObject* o : const_cast<engine::Scene&>(scene).ordered()) {
        if (!o->activeInHierarchy()) continue;
        const auto* img = o->get<engine::ImageWidget>();
        if (!img) {
            if (o->get<engine::TextLabel>() || o->get<engine::Scrollbar>() || o->get<engine::ParticleEffect>())
                return false;
            continue;
        }
        if (byte(img->colour.a) != 255) return false;
        const engine::Affine w = o->worldTransform();
        if (std::abs(w.b) > 1e-4f || std::abs(w.c) > 1e-4f || w.a <= 0.0f || w.d <= 0.0f) return false;
        const engine::Vec2 c = w.apply({0.0f, 0.0f});
        const float hw = o->size().x * w.a * 0.5f, hh = o->size().y * w.d * 0.5f;
        if (c.x - hw > 0.0f || c.y - hh > 0.0f || c.x + hw < kCanvasWidth || c.y + hh < kCanvasHeight) return false;
        if (img->sprite.empty()) return img->panel;
        const SpriteStore::Sprite* s = _sprites.get(img->sprite);
        return s && s->opaque && !img->preserveAspect;
    }
    return false;
}

void SceneDrawer::draw(engine::Engine& engine, const Letterbox& box) {
    _sprites.upload();  // rasters the workers have finished
    engine::Scene* scene = engine.scene();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    if (!_software || box.empty() || !scene || box.x > 0.5f || box.y > 0.5f || !coversCanvas(*scene))
        SDL_RenderClear(_renderer);
    if (box.empty() || !scene) {
        _text.endFrame();
        _sprites.endFrame();
        return;
    }
    setCanvas(box);
    SDL_RenderSetClipRect(_renderer, &_canvas);
    prepareSprites(*scene);
    drawScene(engine, box, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _text.endFrame();
    _sprites.endFrame();
}

void SceneDrawer::setCanvas(const Letterbox& box) {
    // Nothing spills onto the bars.
    _canvas = {static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
               static_cast<int>(std::lround(box.width())), static_cast<int>(std::lround(box.height()))};
    _clip = _canvas;
}

void SceneDrawer::prepareSprites(engine::Scene& scene) {
    std::vector<const std::string*> wanted;
    for (const engine::SceneObject* o : scene.ordered())
        if (o->activeInHierarchy())
            if (auto* img = o->get<engine::ImageWidget>(); img && !img->sprite.empty()) wanted.push_back(&img->sprite);
    _sprites.prepare(wanted);
}

bool SceneDrawer::draws(const engine::Component& c) {
    return dynamic_cast<const engine::ImageWidget*>(&c) || dynamic_cast<const engine::TextLabel*>(&c) ||
           dynamic_cast<const engine::Scrollbar*>(&c) || dynamic_cast<const engine::ParticleEffect*>(&c);
}

void SceneDrawer::drawScene(engine::Engine& engine, const Letterbox& box, const std::vector<DrawnItem>* items) {
    const double time = engine.clock().time();
    std::size_t k = 0;
    // With items, an item that does not touch the clip is left out.
    auto wanted = [&] {
        if (!items) return true;
        if (k >= items->size()) return false;
        return SDL_HasIntersection(&(*items)[k++].bounds, &_clip) == SDL_TRUE;
    };
    for (const engine::SceneObject* o : engine.scene()->ordered()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            const engine::Component* comp = c.get();
            if (!draws(*comp) || !wanted()) continue;
            if (auto* img = dynamic_cast<const engine::ImageWidget*>(comp)) drawImage(*o, *img, box);
            else if (auto* label = dynamic_cast<const engine::TextLabel*>(comp)) drawLabel(*o, *label, box);
            else if (auto* bar = dynamic_cast<const engine::Scrollbar*>(comp)) drawScrollbar(*o, *bar, box);
            else if (auto* fx = dynamic_cast<const engine::ParticleEffect*>(comp))
                drawParticles(*o, *fx, box, time);
        }
    }
    if (engine::AdService* ads = engine.ads())
        if (wanted()) drawAdverts(ads->overlay(), box);
}

void SceneDrawer::beginRegion(const SDL_Rect& r) {
    _clip = r;
    SDL_RenderSetClipRect(_renderer, &r);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(_renderer, &r);
}

void SceneDrawer::endRegions() {
    _clip = _canvas;
    SDL_RenderSetClipRect(_renderer, nullptr);
    _text.endFrame();
    _sprites.endFrame();
}

SceneDrawer::Placement SceneDrawer::placeRect(const engine::AdRect& r, const Letterbox& box) {
    const engine::Vec2 at = box.toWindow({r.x, r.y});
    Placement p;
    p.rect = {at.x, at.y, r.w * box.scale, r.h * box.scale};
    return p;
}

void SceneDrawer::drawText(const std::string& text, float design_size, const Placement& p,
                           const engine::Colour& colour) {
    const int px = wholePixels(static_cast<double>(design_size) * _scale);
    if (text.empty() || px <= 0) return;
    const TextCache::Text* t = _text.get(text, px, static_cast<int>(std::lround(p.rect.w)), Align::Centre);
    if (!t) return;
    const SDL_Colour c = bytes(colour);
    const SDL_FRect dst{p.rect.x + (p.rect.w - t->width) * 0.5f, p.rect.y + (p.rect.h - t->height) * 0.5f,
                        static_cast<float>(t->width), static_cast<float>(t->height)};
    SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->texture, c.a);
    copyTexture(t->texture, dst);
}

void SceneDrawer::drawAdverts(const engine::AdOverlay& ads, const Letterbox& box) {
    _scale = box.scale;
    const engine::Colour ink{0.96f, 0.92f, 0.84f, 1.0f};
    if (ads.banner && !ads.full_screen) {
        const Placement p = placeRect(ads.banner_rect, box);
        fill(p, {0.10f, 0.12f, 0.20f, 0.96f});
        Placement edge = p;
        edge.rect.h = std::max(1.0f, 3.0f * box.scale);
        fill(edge, {0.85f, 0.68f, 0.25f, 1.0f});
        drawText(ads.banner_text, 34.0f, p, ink);
    }
    if (!ads.full_screen) return;
    fill(placeRect(ads.full_rect, box), {0.06f, 0.07f, 0.12f, 1.0f});
    const engine::AdRect& r = ads.full_rect;
    drawText(ads.title, 72.0f, placeRect({r.x, r.y + r.h * 0.22f, r.w, 120.0f}, box), {0.98f, 0.80f, 0.30f, 1.0f});
    drawText(ads.text, 40.0f, placeRect({r.x + r.w * 0.1f, r.y + r.h * 0.42f, r.w * 0.8f, 200.0f}, box), ink);
    if (ads.rewarded)
        drawText("Watch to the end for your reward", 32.0f,
                 placeRect({r.x, r.y + r.h * 0.66f, r.w, 80.0f}, box), {0.62f, 0.86f, 0.55f, 1.0f});
    const Placement close = placeRect(ads.close_button, box);
    const SpriteStore::Sprite* sprite = ads.close_sprite.empty() ? nullptr : _sprites.get(ads.close_sprite);
    if (sprite) {
        copy(ads.close_sprite, *sprite, close, engine::Colour::white());
    } else {
        fill(close, {0.75f, 0.20f, 0.16f, 1.0f});
        drawText("X", 56.0f, close, ink);
    }
}

}  // namespace sdl
