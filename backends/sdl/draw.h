// Draws the engine's scene with an SDL renderer: the canvas letterboxed into the output, the
// frame's draw list (draw_list.h) made by one walk of the scene and drawn whole or in some
// rectangles of it.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/draw_list.h"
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
    // Blends on the processor (SDL's software renderer).
    bool software() const { return _software; }

    // What the frame draws now, in one walk of the scene (draw_list.h): one item for each
    // drawing component of an active object, in the scene's draw order, then one for the
    // adverts. Readies the sprites the frame shows.
    void list(engine::Engine& engine, const Letterbox& box, DrawList& out);
    // Adds an item that draws a sprite at its design size times `scale`, with its point `hot`
    // (design pixels) on `at` (output pixels): the cursor, when the game draws it.
    void listSpriteAt(DrawList& out, const std::string& sprite, engine::Vec2 at, engine::Vec2 hot, float scale);

    // Clears the output to the bars' black and draws the list onto its canvas.
    void draw(const DrawList& list);
    // Draws again only `regions` (output pixels within the canvas) of the frame last drawn, the
    // frame being as `list` says: each region is cleared and every item that touches it drawn,
    // in order.
    void drawRegions(const DrawList& list, const std::vector<SDL_Rect>& regions);
    // The scene as it is now, whole (list and draw).
    void draw(engine::Engine& engine, const Letterbox& box);

private:
    void prepareSprites(engine::Scene& scene);
    void begin(const DrawList& list);
    void drawItem(const DrawList& list, const DrawnItem& item);
    void end();
    void fill(const Placement& p, SDL_Colour c);
    // `prepared`: drawn from a raster of the drawn size, made once and kept while it is drawn;
    // else stretched from the sprite's raster (DrawOp::prepared).
    void copy(const std::string& name, const SpriteStore::Sprite& s, const Placement& p, SDL_Colour c, bool prepared);
    void copyText(SDL_Texture* texture, const SDL_FRect& dst, SDL_Colour c, double angle, SDL_FPoint pivot);
    static bool drawnAtItsSize(const SpriteStore::Sprite& s, int w, int h);
    // The whole texture stretched onto `dst`; in software cut to the canvas first.
    void copyTexture(SDL_Texture* texture, const SDL_FRect& dst);
    void copyBands(const SpriteStore::Sprite& s, int x, int y, Uint8 alpha);

    SDL_Renderer* _renderer;
    bool _software;  // blends on the processor: prepared copies and opaque bands pay there
    SDL_Surface* _target = nullptr;
    SDL_Rect _canvas{};
    SDL_Rect _clip{};  // the canvas, or the region being drawn again
    SpriteStore _sprites;
    TextCache _text;
    DrawList _scratch;  // for draw(engine, box)
};

}  // namespace sdl
