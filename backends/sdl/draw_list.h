// What one frame draws, made by one walk of the scene (SceneDrawer::list): its items in draw
// order, each the primitives that draw it (filled rectangles, sprite copies, rendered texts),
// the output pixels they may touch and a hash of all else their pixels depend on. Drawing a
// whole frame or some rectangles of one, finding what changed since the frame before
// (damage.h) and deciding whether the clear can be skipped all read this one list, so they
// cannot disagree about which item is which.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/damage.h"
#include "backends/sdl/layout.h"
#include "backends/sdl/sprites.h"
#include "backends/sdl/text.h"

namespace sdl {

// Where a rectangle goes in output pixels: unrotated, then turned by `angle` degrees about its
// centre, mirrored in x by `flip`.
struct Placement {
    SDL_FRect rect{};
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

// One primitive of an item. Its pointers are the scene's, the stores' or the list's own, good
// until the scene or the stores next change: a list is drawn in the frame it was made in, and
// only its items' keys, bounds and looks are kept for comparing with the next one.
struct DrawOp {
    enum class Kind : std::uint8_t { Fill, Sprite, Text };
    Kind kind = Kind::Fill;
    Placement at;
    SDL_Colour colour{};  // as drawn: every channel clamped
    // Sprite: its name and raster. `prepared`: in software drawn from a copy rasterised at the
    // drawn size; copies whose size changes every frame (a particle's pulse) are stretched from
    // the sprite's own raster instead.
    const std::string* sprite = nullptr;
    const SpriteStore::Sprite* source = nullptr;
    bool prepared = true;
    // Text: its render, turned by at.angle about `pivot` (from at.rect's top left corner).
    SDL_Texture* texture = nullptr;
    SDL_FPoint pivot{};
};

struct DrawList {
    Letterbox box;  // where the canvas sits in the output
    // A scene on a canvas of some area; without one the frame is all black.
    bool scene = false;
    std::vector<DrawnItem> items;  // each names its run of `ops`
    std::vector<DrawOp> ops;
    // Sprite names the ops refer to that nothing else holds while the list is drawn (the
    // adverts' overlay is a copy).
    std::deque<std::string> names;

    void clear() {
        box = {};
        scene = false;
        items.clear();
        ops.clear();
        names.clear();
    }
};

// The canvas in whole output pixels: what drawing is clipped to and damage is cut to.
inline SDL_Rect canvasRect(const Letterbox& box) {
    return {static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
            static_cast<int>(std::lround(box.width())), static_cast<int>(std::lround(box.height()))};
}

// The first item leaves nothing of the clear to show: one opaque, unturned fill or sprite over
// the whole canvas (a wall, a loading screen).
bool coversCanvas(const DrawList& list, const Letterbox& box);

// Fills a list, one item at a time: what the drawing kinds (draw_list.cpp) are written against.
class DrawListBuilder {
public:
    // `clipped_exactly`: the renderer draws the same pixels whatever clip a primitive is cut to
    // (a GPU's scissor), so every item is exact (DrawnItem::exact); the software renderer
    // filters a clipped stretched copy from where the clip starts.
    DrawListBuilder(DrawList& out, SpriteStore& sprites, TextCache& text, const Letterbox& box, double time,
                    bool clipped_exactly)
        : _out(out), _sprites(sprites), _text(text), _box(box), _time(time), _clipped_exactly(clipped_exactly) {}

    const Letterbox& box() const { return _box; }
    double time() const { return _time; }  // game time, which particles follow
    // The sprite's raster; null when it is missing.
    const SpriteStore::Sprite* sprite(const std::string& name) { return _sprites.get(name); }
    const TextCache::Text* text(const std::string& text, int pixel_size, int wrap_width, Align align) {
        return _text.get(text, pixel_size, wrap_width, align);
    }
    // A name the list holds for as long as it is drawn.
    const std::string& keep(std::string name) { return _out.names.emplace_back(std::move(name)); }

    // An item: `key` names what draws it (a component, the adverts, the cursor) across frames.
    void begin(const void* key);
    void end();
    // Primitives of the current item; those that would draw nothing are left out.
    void fill(const Placement& at, SDL_Colour colour);
    void sprite(const std::string& name, const SpriteStore::Sprite& s, const Placement& at, SDL_Colour colour,
                bool prepared = true);
    // `content` is the text rendered, for the look: a render's texture may be freed and its
    // address reused by another.
    void text(const TextCache::Text& t, const SDL_FRect& dst, SDL_Colour colour, double angle, SDL_FPoint pivot,
              std::string_view content);

private:
    void add(const DrawOp& op, const SDL_Rect& bounds, bool exact);

    DrawList& _out;
    SpriteStore& _sprites;
    TextCache& _text;
    Letterbox _box;
    double _time;
    bool _clipped_exactly;
    DrawnItem _item;
    LookHash _look;
    bool _open = false;
};

}  // namespace sdl
