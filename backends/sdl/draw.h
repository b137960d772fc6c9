// Draws the engine's scene with an SDL renderer: the canvas letterboxed into the output, images
// and panels, labels, scrollbars and particle effects, in the scene's draw order.
#pragma once

#include <SDL.h>

#include <string>

#include "backends/sdl/layout.h"
#include "backends/sdl/sprites.h"
#include "backends/sdl/text.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace sdl {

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
    // A sprite at its design size times `scale`, with its point `hot` (design pixels) on `at`
    // (output pixels): the cursor when the game draws it.
    void drawSpriteAt(const std::string& sprite, engine::Vec2 at, engine::Vec2 hot, float scale);

private:
    struct Placement {
        SDL_FRect rect;  // output pixels, unrotated
        double angle = 0.0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
    };
    bool coversCanvas(const engine::Scene& scene);
    static Placement place(const engine::SceneObject& o, const Letterbox& box);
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
    // The whole texture stretched onto `dst`, cut to the canvas first where the software
    // renderer could not take `dst` whole.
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
    float _scale = 1.0f;  // window pixels per canvas pixel, while the adverts are drawn
    SpriteStore _sprites;
    TextCache _text;
};

}  // namespace sdl
