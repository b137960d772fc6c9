// The frame's draw list: one walk of the scene, each drawing component listed by the row of its
// kind, then the adverts; and what the list tells of the frame (its bounds, its looks, whether
// it covers the canvas).
#include "backends/sdl/draw_list.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/draw.h"
#include "backends/sdl/raster.h"
#include "platform/widgets.h"

namespace sdl {

namespace {

using engine::kPi;

// The adverts' item: one for the banner and the full-screen advert together.
const char kAdverts = 0;

// Every pixel a rectangle turned by `angle` degrees about its centre may touch, with a pixel to
// spare for rounding and filtering.
SDL_Rect boundsOf(const SDL_FRect& r, double angle) {
    double hw = r.w * 0.5, hh = r.h * 0.5;
    if (std::abs(angle) >= 0.01) {
        const double a = angle * kPi / 180.0;
        const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
        const double w = hw * c + hh * s, h = hw * s + hh * c;
        hw = w;
        hh = h;
    }
    const double cx = r.x + r.w * 0.5, cy = r.y + r.h * 0.5;
    // Held within int: scene data may place an object anywhere.
    auto whole = [](double v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -1.0e9, 1.0e9)); };
    const int x0 = whole(std::floor(cx - hw) - 2), y0 = whole(std::floor(cy - hh) - 2);
    const int x1 = whole(std::ceil(cx + hw) + 2), y1 = whole(std::ceil(cy + hh) + 2);
    return {x0, y0, x1 - x0, y1 - y0};
}

void addRect(LookHash& h, const SDL_FRect& r) { h.add(r.x).add(r.y).add(r.w).add(r.h); }

SDL_Rect join(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// An object's rectangle in output pixels: its size times its world scale about its position,
// turned by its world rotation, all as drawn: with the scene's presentation (cues and held
// looks, platform/cues.h) on top of the object's own place.
Placement place(const engine::SceneObject& o, const Letterbox& box) {
    const engine::Affine w = o.scene().cues().drawnTransform(o);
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

Placement placeRect(const engine::AdRect& r, const Letterbox& box) {
    const engine::Vec2 at = box.toWindow({r.x, r.y});
    Placement p;
    p.rect = {at.x, at.y, r.w * box.scale, r.h * box.scale};
    return p;
}

// A text at `design_size` centred in `p`, as the adverts draw theirs.
void centredText(DrawListBuilder& b, const std::string& text, float design_size, const Placement& p,
                 const engine::Colour& colour) {
    const int px = wholePixels(static_cast<double>(design_size) * b.box().scale);
    if (text.empty() || px <= 0) return;
    const TextCache::Text* t = b.text(text, px, static_cast<int>(std::lround(p.rect.w)), Align::Centre);
    if (!t) return;
    const SDL_FRect dst{p.rect.x + (p.rect.w - t->width) * 0.5f, p.rect.y + (p.rect.h - t->height) * 0.5f,
                        static_cast<float>(t->width), static_cast<float>(t->height)};
    b.text(*t, dst, drawnColour(colour), 0.0, {}, text);
}

// The advertising service's banner and full-screen advert, over everything else.
void listAdverts(DrawListBuilder& b, const engine::AdOverlay& ads) {
    const Letterbox& box = b.box();
    const engine::Colour ink{0.96f, 0.92f, 0.84f, 1.0f};
    if (ads.banner && !ads.full_screen) {
        const Placement p = placeRect(ads.banner_rect, box);
        b.fill(p, drawnColour({0.10f, 0.12f, 0.20f, 0.96f}));
        Placement edge = p;
        edge.rect.h = std::max(1.0f, 3.0f * box.scale);
        b.fill(edge, drawnColour({0.85f, 0.68f, 0.25f, 1.0f}));
        centredText(b, ads.banner_text, 34.0f, p, ink);
    }
    if (!ads.full_screen) return;
    b.fill(placeRect(ads.full_rect, box), drawnColour({0.06f, 0.07f, 0.12f, 1.0f}));
    const engine::AdRect& r = ads.full_rect;
    centredText(b, ads.title, 72.0f, placeRect({r.x, r.y + r.h * 0.22f, r.w, 120.0f}, box), {0.98f, 0.80f, 0.30f, 1.0f});
    centredText(b, ads.text, 40.0f, placeRect({r.x + r.w * 0.1f, r.y + r.h * 0.42f, r.w * 0.8f, 200.0f}, box), ink);
    if (!ads.note.empty())
        centredText(b, ads.note, 32.0f, placeRect({r.x, r.y + r.h * 0.66f, r.w, 80.0f}, box),
                    {0.62f, 0.86f, 0.55f, 1.0f});
    if (ads.close_button.w <= 0.0f || ads.close_button.h <= 0.0f) return;  // none shown yet
    const Placement close = placeRect(ads.close_button, box);
    const SpriteStore::Sprite* sprite = ads.close_sprite.empty() ? nullptr : b.sprite(ads.close_sprite);
    if (sprite) {
        b.sprite(b.keep(ads.close_sprite), *sprite, close, drawnColour(engine::Colour::white()));
    } else {
        b.fill(close, drawnColour({0.75f, 0.20f, 0.16f, 1.0f}));
        centredText(b, "X", 56.0f, close, ink);
    }
}

// An image's colour as drawn, with the tint of the scene's presentation.
engine::Colour imageColour(const engine::SceneObject& o, const engine::ImageWidget& img) {
    return o.scene().cues().drawnColour(o, img.colour);
}

// The highlight the scene's presentation asks for over an object (a drop's target): a warm
// glow over its rectangle, unturned and a rim's width larger, with a bright rim.
constexpr float kHighlightRim = 6.0f;  // design pixels
constexpr engine::Colour kHighlightGlow{1.0f, 0.85f, 0.35f, 0.22f};
constexpr engine::Colour kHighlightRimColour{1.0f, 0.88f, 0.45f, 0.95f};

void listHighlight(DrawListBuilder& b, const engine::SceneObject& o) {
    Placement p = place(o, b.box());
    const float rim = std::max(2.0f, kHighlightRim * b.box().scale);
    p.rect = {p.rect.x - rim, p.rect.y - rim, p.rect.w + 2 * rim, p.rect.h + 2 * rim};
    p.angle = 0.0;
    p.flip = SDL_FLIP_NONE;
    b.fill(p, drawnColour(kHighlightGlow));
    const SDL_FRect& r = p.rect;
    for (const SDL_FRect& edge : {SDL_FRect{r.x, r.y, r.w, rim}, SDL_FRect{r.x, r.y + r.h - rim, r.w, rim},
                                  SDL_FRect{r.x, r.y + rim, rim, r.h - 2 * rim},
                                  SDL_FRect{r.x + r.w - rim, r.y + rim, rim, r.h - 2 * rim}}) {
        Placement e;
        e.rect = edge;
        b.fill(e, drawnColour(kHighlightRimColour));
    }
}

// A kind that draws: lists the component's item when it is of that kind.
using DrawingKind = bool (*)(DrawListBuilder&, const engine::SceneObject&, const engine::Component&);

template <class W, class List>
constexpr DrawingKind drawsAs(List) {
    return [](DrawListBuilder& b, const engine::SceneObject& o, const engine::Component& c) {
        const auto* w = dynamic_cast<const W*>(&c);
        if (!w) return false;
        b.begin(&c);
        List{}(b, o, *w);
        b.end();
        return true;
    };
}

// The components that draw, each with what it draws. A kind not here draws nothing; a new
// drawing component is one row.
const DrawingKind kDrawingKinds[] = {
    // An image fills its object's rectangle, fitted to the sprite's shape when it keeps it; with
    // no sprite it is a panel of its colour, unless it is marked as none.
    drawsAs<engine::ImageWidget>([](DrawListBuilder& b, const engine::SceneObject& o, const engine::ImageWidget& img) {
        Placement p = place(o, b.box());
        if (img.sprite.empty()) {
            if (img.panel) b.fill(p, drawnColour(imageColour(o, img)));
            return;
        }
        const SpriteStore::Sprite* s = b.sprite(img.sprite);
        if (!s) return;
        if (img.preserveAspect && s->width > 0 && s->height > 0 && p.rect.w > 0 && p.rect.h > 0) {
            const float k = std::min(p.rect.w / s->width, p.rect.h / s->height);
            const float w = s->width * k, h = s->height * k;
            p.rect = {p.rect.x + (p.rect.w - w) * 0.5f, p.rect.y + (p.rect.h - h) * 0.5f, w, h};
        }
        b.sprite(img.sprite, *s, p, drawnColour(imageColour(o, img)));
    }),
    // A label's text, wrapped at its rectangle's width, aligned in it and centred vertically,
    // turned about the label's centre.
    drawsAs<engine::TextLabel>([](DrawListBuilder& b, const engine::SceneObject& o, const engine::TextLabel& label) {
        const SDL_Colour colour = drawnColour(label.colour);
        if (label.text.empty() || colour.a == 0) return;
        const Placement p = place(o, b.box());
        const float world_scale = o.worldTransform().scale().y;
        const int px = wholePixels(static_cast<double>(label.fontSize) * world_scale * b.box().scale);
        if (px <= 0) return;
        const TextCache::Text* t = b.text(label.text, px, wholePixels(p.rect.w), label.align);
        if (!t) return;
        SDL_FRect dst{p.rect.x, p.rect.y + (p.rect.h - t->height) * 0.5f, static_cast<float>(t->width),
                      static_cast<float>(t->height)};
        if (label.align == Align::Centre) dst.x += (p.rect.w - t->width) * 0.5f;
        else if (label.align == Align::Right) dst.x += p.rect.w - t->width;
        const SDL_FPoint pivot{p.rect.x + p.rect.w * 0.5f - dst.x, p.rect.y + p.rect.h * 0.5f - dst.y};
        b.text(*t, dst, colour, p.angle, pivot, label.text);
    }),
    // A dark track over the rectangle and a light bar of barSize at value; a vertical one's
    // value runs from the bottom up, as a slider's does.
    drawsAs<engine::Scrollbar>([](DrawListBuilder& b, const engine::SceneObject& o, const engine::Scrollbar& bar) {
        Placement p = place(o, b.box());
        b.fill(p, drawnColour({0.0f, 0.0f, 0.0f, 0.35f}));
        const float size = std::clamp(bar.barSize, 0.05f, 1.0f), value = std::clamp(bar.value, 0.0f, 1.0f);
        if (bar.vertical) {
            const float h = p.rect.h * size;
            p.rect.y += (p.rect.h - h) * (1.0f - value);
            p.rect.h = h;
        } else {
            const float w = p.rect.w * size;
            p.rect.x += (p.rect.w - w) * value;
            p.rect.w = w;
        }
        b.fill(p, drawnColour({0.92f, 0.84f, 0.68f, 0.9f}));
    }),
    // Copies of the sprite circling the object, each pulsing in size and opacity a little out
    // of step, following game time.
    drawsAs<engine::ParticleEffect>([](DrawListBuilder& b, const engine::SceneObject& o, const engine::ParticleEffect& fx) {
        if (fx.sprite.empty() || fx.count <= 0) return;
        const SpriteStore::Sprite* s = b.sprite(fx.sprite);
        if (!s) return;
        const engine::Affine w = o.worldTransform();
        const engine::Vec2 centre = w.apply({0.0f, 0.0f});
        const float world_scale = w.scale().x;
        const int count = std::min(fx.count, 48);
        const double time = b.time();
        // Held far off the canvas at most: a radius of 3e38 would overflow a float, and the
        // bounds made of it an int.
        constexpr double kFarthest = 1.0e7;
        const double reach = std::clamp(static_cast<double>(fx.radius) * world_scale, -kFarthest, kFarthest);
        for (int i = 0; i < count; ++i) {
            const double phase = i * 2.0 * kPi / count;
            const double a = time * fx.speed + phase;
            const double pulse = 0.5 + 0.5 * std::sin(time * 3.0 + phase * 2.0);
            const engine::Vec2 at{centre.x + static_cast<float>(std::cos(a) * reach),
                                  centre.y + static_cast<float>(std::sin(a) * reach)};
            const float k = static_cast<float>(0.6 + 0.4 * pulse) * world_scale * b.box().scale;
            const engine::Vec2 out = b.box().toWindow(at);
            Placement p;
            p.rect = {out.x - s->width * k * 0.5f, out.y - s->height * k * 0.5f, s->width * k, s->height * k};
            b.sprite(fx.sprite, *s, p, drawnColour({1.0f, 1.0f, 1.0f, static_cast<float>(0.35 + 0.65 * pulse)}), false);
        }
    }),
};

}  // namespace

void DrawListBuilder::begin(const void* key) {
    _item = DrawnItem{};
    _item.key = key;
    _item.first = static_cast<std::uint32_t>(_out.ops.size());
    _look = LookHash{};
    _open = true;
}

void DrawListBuilder::end() {
    if (!_open) return;
    _item.look = _look.value();
    _out.items.push_back(_item);
    _open = false;
}

void DrawListBuilder::add(const DrawOp& op, const SDL_Rect& bounds, bool exact) {
    _look.add(op.kind).add(op.at.angle).add(op.at.flip).add(op.colour);
    addRect(_look, op.at.rect);
    _item.bounds = join(_item.bounds, bounds);
    _item.exact = _item.exact && (exact || _clipped_exactly);
    _out.ops.push_back(op);
    ++_item.count;
}

void DrawListBuilder::fill(const Placement& at, SDL_Colour colour) {
    if (colour.a == 0 || at.rect.w <= 0.0f || at.rect.h <= 0.0f) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.at = at;
    op.colour = colour;
    add(op, boundsOf(at.rect, at.angle), true);
}

void DrawListBuilder::sprite(const std::string& name, const SpriteStore::Sprite& s, const Placement& at,
                             SDL_Colour colour, bool prepared) {
    if (colour.a == 0 || at.rect.w <= 0.0f || at.rect.h <= 0.0f) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Sprite;
    op.at = at;
    op.colour = colour;
    op.sprite = &name;
    op.source = &s;
    op.prepared = prepared;
    // The raster drawn from: a new one (a finished upload) is a new look.
    _look.text(name).add(s.texture).add(s.pixel_width).add(s.pixel_height).add(prepared);
    // In software a prepared copy is made at the drawn size and blitted pixel for pixel; past
    // the raster caps, or unprepared, it is stretched instead.
    const double side = std::max(std::abs(at.rect.w), std::abs(at.rect.h)) * 1.5;
    const double area = std::abs(static_cast<double>(at.rect.w) * at.rect.h) * 2.0;
    add(op, boundsOf(at.rect, at.angle), prepared && side < kMaxRasterSide && area < static_cast<double>(kMaxRasterPixels));
}

void DrawListBuilder::text(const TextCache::Text& t, const SDL_FRect& dst, SDL_Colour colour, double angle,
                           SDL_FPoint pivot, std::string_view content) {
    if (colour.a == 0) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.at.rect = dst;
    op.at.angle = angle;
    op.colour = colour;
    op.texture = t.texture;
    op.pivot = pivot;
    _look.text(content).add(t.texture).add(pivot.x).add(pivot.y);
    SDL_Rect bounds = boundsOf(dst, 0.0);
    const bool turned = std::abs(angle) >= 0.01;
    if (turned) {
        // Turned about the pivot: within the circle through the corner farthest from it.
        const double px = dst.x + pivot.x, py = dst.y + pivot.y;
        const double dx = std::max(std::abs(px - dst.x), std::abs(dst.x + dst.w - px));
        const double dy = std::max(std::abs(py - dst.y), std::abs(dst.y + dst.h - py));
        const double reach = std::hypot(dx, dy);
        bounds = boundsOf({static_cast<float>(px - reach), static_cast<float>(py - reach), static_cast<float>(2 * reach),
                           static_cast<float>(2 * reach)},
                          0.0);
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(t.texture, nullptr, nullptr, &tw, &th);
    add(op, bounds, !turned && tw == t.width && th == t.height);
}

bool coversCanvas(const DrawList& list, const Letterbox& box) {
    if (!list.scene || list.items.empty() || list.items.front().count != 1) return false;
    const DrawOp& op = list.ops[list.items.front().first];
    const bool opaque = op.kind == DrawOp::Kind::Fill || (op.kind == DrawOp::Kind::Sprite && op.source->opaque);
    if (!opaque || op.colour.a != 255 || std::abs(op.at.angle) >= 0.01 || op.at.flip != SDL_FLIP_NONE) return false;
    // A hundredth of a pixel of float rounding either way.
    constexpr float kSlack = 0.01f;
    const SDL_FRect& r = op.at.rect;
    return r.x <= box.x + kSlack && r.y <= box.y + kSlack && r.x + r.w >= box.x + box.width() - kSlack &&
           r.y + r.h >= box.y + box.height() - kSlack;
}

void SceneDrawer::list(engine::Engine& engine, const Letterbox& box, DrawList& out) {
    out.clear();
    out.box = box;
    _sprites.upload();  // rasters the workers have finished
    engine::Scene* scene = engine.scene();
    if (box.empty() || !scene) return;
    out.scene = true;
    prepareSprites(*scene);
    DrawListBuilder b(out, _sprites, _text, box, engine.clock().time(), !_software);
    for (const engine::SceneObject* o : scene->ordered()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            for (DrawingKind kind : kDrawingKinds)
                if (kind(b, *o, *c)) break;
        // Keyed by the object: none of its components draws the highlight.
        if (scene->cues().highlighted(*o)) {
            b.begin(o);
            listHighlight(b, *o);
            b.end();
        }
    }
    if (engine::AdService* ads = engine.ads()) {
        b.begin(&kAdverts);
        listAdverts(b, ads->overlay());
        b.end();
    }
}

void SceneDrawer::listSpriteAt(DrawList& out, const std::string& sprite, engine::Vec2 at, engine::Vec2 hot, float scale) {
    DrawListBuilder b(out, _sprites, _text, out.box, 0.0, !_software);
    b.begin(&_sprites);  // one cursor at a time
    if (const SpriteStore::Sprite* s = _sprites.get(sprite); s && scale > 0.0f) {
        Placement p;
        p.rect = {at.x - hot.x * scale, at.y - hot.y * scale, s->width * scale, s->height * scale};
        b.sprite(b.keep(sprite), *s, p, drawnColour(engine::Colour::white()));
    }
    b.end();
}

}  // namespace sdl
