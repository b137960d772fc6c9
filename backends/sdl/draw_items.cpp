// What the scene drawer draws, item by item: where each drawing component's pixels go and what
// they depend on, for finding what changed between two frames (damage.h).
#include <algorithm>
#include <cmath>

#include "backends/sdl/draw.h"
#include "backends/sdl/raster.h"

namespace sdl {

namespace {

// The adverts' item: one for the banner and the full-screen advert together.
const char kAdverts = 0;

// Every pixel a rectangle turned by `angle` degrees about its centre may touch, with a pixel to
// spare for rounding and filtering.
SDL_Rect boundsOf(const SDL_FRect& r, double angle) {
    double hw = r.w * 0.5, hh = r.h * 0.5;
    if (std::abs(angle) >= 0.01) {
        const double a = angle * engine::kPi / 180.0;
        const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
        const double w = hw * c + hh * s, h = hw * s + hh * c;
        hw = w;
        hh = h;
    }
    const double cx = r.x + r.w * 0.5, cy = r.y + r.h * 0.5;
    // Held within int: scene data may place an object anywhere.
    auto whole = [](double v) { return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9)); };
    const int x0 = whole(std::floor(cx - hw) - 2), y0 = whole(std::floor(cy - hh) - 2);
    const int x1 = whole(std::ceil(cx + hw) + 2), y1 = whole(std::ceil(cy + hh) + 2);
    return {x0, y0, x1 - x0, y1 - y0};
}

void addRect(LookHash& h, const SDL_FRect& r) { h.add(r.x).add(r.y).add(r.w).add(r.h); }

}  // namespace

void SceneDrawer::itemsOf(engine::Engine& engine, const Letterbox& box, std::vector<DrawnItem>& out) {
    out.clear();
    _sprites.upload();
    engine::Scene* scene = engine.scene();
    if (box.empty() || !scene) return;
    setCanvas(box);
    prepareSprites(*scene);
    const double time = engine.clock().time();
    for (const engine::SceneObject* o : scene->ordered()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            const engine::Component* comp = c.get();
            if (!draws(*comp)) continue;
            DrawnItem item;
            item.key = comp;
            LookHash h;
            if (auto* img = dynamic_cast<const engine::ImageWidget*>(comp)) {
                const SDL_Colour colour = drawnColour(img->colour);
                h.add(colour).text(img->sprite).add(img->panel);
                const SpriteStore::Sprite* s = img->sprite.empty() ? nullptr : _sprites.get(img->sprite);
                if (colour.a != 0 && (s || (img->sprite.empty() && img->panel))) {
                    const Placement p = s ? imagePlacement(*o, *img, *s, box) : place(*o, box);
                    item.bounds = boundsOf(p.rect, p.angle);
                    addRect(h, p.rect);
                    h.add(p.angle).add(p.flip);
                    if (s) {
                        // The raster drawn from: a new one (a finished upload) is a new look.
                        h.add(s->texture).add(s->pixel_width).add(s->pixel_height);
                        // In software a copy is made at the drawn size and blitted pixel for
                        // pixel; past the raster caps it is stretched instead.
                        const double side = std::max(std::abs(p.rect.w), std::abs(p.rect.h)) * 1.5;
                        const double area = std::abs(static_cast<double>(p.rect.w) * p.rect.h) * 2.0;
                        item.exact = side < kMaxRasterSide && area < static_cast<double>(kMaxRasterPixels);
                    }
                }
            } else if (auto* label = dynamic_cast<const engine::TextLabel*>(comp)) {
                Placement p;
                SDL_FRect dst{};
                if (const TextCache::Text* t = labelText(*o, *label, box, p, dst)) {
                    h.add(drawnColour(label->colour)).text(label->text).add(t->texture).add(p.angle);
                    addRect(h, dst);
                    addRect(h, p.rect);
                    item.bounds = boundsOf(dst, 0.0);
                    if (std::abs(p.angle) >= 0.01) {
                        // Turned about the label's centre: within the reach of either rectangle.
                        const double reach = std::hypot(dst.w, dst.h) + std::hypot(p.rect.w, p.rect.h);
                        const SDL_FRect around{p.rect.x + p.rect.w * 0.5f - static_cast<float>(reach),
                                               p.rect.y + p.rect.h * 0.5f - static_cast<float>(reach),
                                               static_cast<float>(2 * reach), static_cast<float>(2 * reach)};
                        item.bounds = boundsOf(around, 0.0);
                    }
                    int tw = 0, th = 0;
                    SDL_QueryTexture(t->texture, nullptr, nullptr, &tw, &th);
                    item.exact = std::abs(p.angle) < 0.01 && tw == t->width && th == t->height;
                }
            } else if (auto* bar = dynamic_cast<const engine::Scrollbar*>(comp)) {
                const Placement p = place(*o, box);
                h.add(bar->value).add(bar->barSize).add(bar->vertical).add(p.angle);
                addRect(h, p.rect);
                item.bounds = boundsOf(p.rect, p.angle);
            } else if (auto* fx = dynamic_cast<const engine::ParticleEffect*>(comp)) {
                // Copies circle the object, pulsing with the clock: a new look every frame.
                const SpriteStore::Sprite* s = fx->sprite.empty() || fx->count <= 0 ? nullptr : _sprites.get(fx->sprite);
                if (s) {
                    const engine::Affine w = o->worldTransform();
                    const engine::Vec2 centre = box.toWindow(w.apply({0.0f, 0.0f}));
                    // A copy is centred on the circle and at most its sprite's own size (the
                    // pulse only shrinks it), so half the sprite past the radius covers it; a
                    // pixel more takes the rounding of the drawn rectangle.
                    const double reach =
                        (std::abs(fx->radius) + 0.5 * std::max(s->width, s->height)) * std::abs(w.scale().x) * box.scale + 1.0;
                    item.bounds = boundsOf({static_cast<float>(centre.x - reach), static_cast<float>(centre.y - reach),
                                            static_cast<float>(2 * reach), static_cast<float>(2 * reach)},
                                           0.0);
                    h.add(time).add(s->texture);
                    item.exact = false;
                }
            }
            item.look = h.value();
            out.push_back(item);
        }
    }
    if (engine::AdService* ads = engine.ads()) {
        const engine::AdOverlay a = ads->overlay();
        DrawnItem item;
        item.key = &kAdverts;
        LookHash h;
        h.add(a.banner).add(a.full_screen).add(a.rewarded).text(a.banner_text).text(a.title).text(a.text).text(a.close_sprite);
        for (const engine::AdRect* r : {&a.banner_rect, &a.full_rect, &a.close_button}) h.add(r->x).add(r->y).add(r->w).add(r->h);
        if (a.full_screen) item.bounds = _canvas;
        else if (a.banner) item.bounds = boundsOf(placeRect(a.banner_rect, box).rect, 0.0);
        item.exact = !a.full_screen;
        item.look = h.value();
        out.push_back(item);
    }
}

DrawnItem SceneDrawer::spriteItemAt(const std::string& sprite, engine::Vec2 at, engine::Vec2 hot, float scale) {
    DrawnItem item;
    item.key = &_sprites;  // one cursor at a time
    const SpriteStore::Sprite* s = _sprites.get(sprite);
    LookHash h;
    h.text(sprite).add(at.x).add(at.y).add(hot.x).add(hot.y).add(scale);
    if (s && scale > 0.0f) {
        h.add(s->texture);
        item.bounds = boundsOf({at.x - hot.x * scale, at.y - hot.y * scale, s->width * scale, s->height * scale}, 0.0);
        item.exact = false;
    }
    item.look = h.value();
    return item;
}

}  // namespace sdl
