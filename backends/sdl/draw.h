// Draws the engine's scene with an SDL renderer: the canvas letterboxed into the output, images
// and panels, labels, scrollbars and particle effects, in the scene's draw order.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/damage.h"

#include "backends/sdl/layout.h"
#include "backends/sdl/sprites.h"
#include "backends/sdl/text.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace sdl {

inline Uint8 colourByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
// The colour as drawn: every channel clamped, since fades may push alpha far past 1.
inline SDL_Colour drawnColour(const engine::Colour& c) {
    return {colourByte(c.r), colourByte(c.g), colourByte(c.b), colourByte(c.a)};
}
// A length in whole output pixels. Scene data may scale a label without bound, so the length is
// held within what the text cache's arithmetic takes; it renders large text capped anyway.
inline int wholePixels(double v) { return v > 0.0 ? static_cast<int>(std::lround(std::min(v, 16777216.0))) : 0; }

// Of a copy of a `tw` x `th` texture onto `dst`, the whole texture pixels that fall on `canvas`
// and where they go; none when nothing shows, or when a texture pixel is so large that the cut
// would still reach far past the canvas.
struct CanvasCut {
    SDL_Rect src;
    SDL_FRect part;
};
std::optional<CanvasCut> cutToCanvas(const SDL_FRect& dst, int tw, int th, const SDL_Rect& canvas);

class SceneDrawer {
public:
    // `assets` holds sprites/ and fonts/; `progressive` as for SpriteStore.
    SceneDrawer(engine::Log& log, SDL_Renderer* renderer, const std::string& assets, bool progressive = false);

    SpriteStore& sprites() { return _sprites; }
    // The surface the software renderer draws into, for see-through sprites blitted straight
    // onto it; null for a renderer that draws elsewhere.
    void setTarget(SDL_Surface* target) { _target = target; }
    TextCache& text() { return _text; }

    // Clears the output to the bars' black and draws the scene onto the canvas at `box`.
    void draw(engine::Engine& engine, const Letterbox& box);
    // What draw() would draw now, item by item in its order (damage.h): one item for each
    // drawing component of an active object, then one for the adverts. Readies the sprites
    // the frame shows, as draw() does.
    void itemsOf(engine::Engine& engine, const Letterbox& box, std::vector<DrawnItem>& out);
    // Draws again only `regions` (output pixels within the canvas) of the frame last drawn, the
    // scene being as `items` (just made by itemsOf) say: each region is cleared and every item
    // that touches it drawn, in order; `over` draws what goes over the scene (the cursor) with
    // the region's clip set.
    template <class Over>
    void drawRegions(engine::Engine& engine, const Letterbox& box, const std::vector<DrawnItem>& items,
                     const std::vector<SDL_Rect>& regions, Over over) {
        if (box.empty() || !engine.scene()) return;
        for (const SDL_Rect& r : regions) {
            beginRegion(r);
            drawScene(engine, box, &items);
            over();
        }
        endRegions();
    }
    // A sprite at its design size times `scale`, with its point `hot` (design pixels) on `at`
    // (output pixels): the cursor when the game draws it.
    void drawSpriteAt(const std::string& sprite, engine::Vec2 at, engine::Vec2 hot, float scale);
    // The item of what drawSpriteAt draws.
    DrawnItem spriteItemAt(const std::string& sprite, engine::Vec2 at, engine::Vec2 hot, float scale);

private:
    struct Placement {
        SDL_FRect rect;  // output pixels, unrotated
        double angle = 0.0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
    };
    bool coversCanvas(const engine::Scene& scene);
    static Placement place(const engine::SceneObject& o, const Letterbox& box);
    // The components that draw: images, labels, scrollbars and particle effects.
    static bool draws(const engine::Component& c);
    void setCanvas(const Letterbox& box);
    void prepareSprites(engine::Scene& scene);
    // Every drawing component of the scene and the adverts, in order; with `items`, only those
    // whose item touches the clip.
    void drawScene(engine::Engine& engine, const Letterbox& box, const std::vector<DrawnItem>* items);
    void beginRegion(const SDL_Rect& r);
    void endRegions();
    // An image's rectangle: its object's, fitted to the sprite's shape when it keeps it.
    static Placement imagePlacement(const engine::SceneObject& o, const engine::ImageWidget& img,
                                    const SpriteStore::Sprite& s, const Letterbox& box);
    // A label's text and where it goes; null when it draws nothing.
    const TextCache::Text* labelText(const engine::SceneObject& o, const engine::TextLabel& label,
                                     const Letterbox& box, Placement& p, SDL_FRect& dst);
    void drawImage(const engine::SceneObject& o, const engine::ImageWidget& img, const Letterbox& box);
    void drawLabel(const engine::SceneObject& o, const engine::TextLabel& label, const Letterbox& box);
    void drawScrollbar(const engine::SceneObject& o, const engine::Scrollbar& bar, const Letterbox& box);
    void drawParticles(const engine::SceneObject& o, const engine::ParticleEffect& fx,
                       const Letterbox& box, double time);
    void fill(const Placement& p, const engine::Colour& c);
    // `exact`: drawn from a raster of the drawn size, made once and kept while it is drawn;
    // copies whose size changes every frame (particles' pulse) are stretched from the sprite's
    // raster instead.
    void copy(const std::string& name, const SpriteStore::Sprite& s, const Placement& p, const engine::Colour& c,
              bool exact = true);
    static bool drawnAtItsSize(const SpriteStore::Sprite& s, int w, int h);
    // The whole texture stretched onto `dst`; in software cut to the canvas first.
    void copyTexture(SDL_Texture* texture, const SDL_FRect& dst);
    void copyBands(const SpriteStore::Sprite& s, int x, int y, Uint8 alpha);
    // The advertising service's banner and full-screen advert, over everything else.
    void drawAdverts(const engine::AdOverlay& ads, const Letterbox& box);
    void drawText(const std::string& text, float design_size, const Placement& p, const engine::Colour& c);
    static Placement placeRect(const engine::AdRect& r, const Letterbox& box);

    SDL_Renderer* _renderer;
    bool _software;  // blends on the processor: prepared copies and opaque bands pay there
    SDL_Surface* _target = nullptr;
    SDL_Rect _canvas{};
    SDL_Rect _clip{};  // the canvas, or the region being drawn again
    float _scale = 1.0f;  // window pixels per canvas pixel, while the adverts are drawn
    SpriteStore _sprites;
    TextCache _text;
};

}  // namespace sdl
