// What a frame draws, item by item, and which parts of the output differ from the frame before:
// the software renderer redraws and presents only those, and nothing at all when nothing
// changed. Comparing what is drawn, not recording what was written, misses no way a widget can
// change (its sprite, colour, opacity, transform, text, active flag, an animation's step).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace sdl {

struct DrawnItem {
    const void* key = nullptr;  // what draws it: a component, the adverts, the cursor
    SDL_Rect bounds{};          // every output pixel it may touch
    std::uint64_t look = 0;     // all else its pixels depend on, hashed (LookHash)
    // Draws the same pixels whatever clip it is cut to. A stretched or turned copy does not
    // (the filter reads its source from where the clip starts): wherever such an item is
    // touched it is redrawn whole.
    bool exact = true;
    // Its primitives in the draw list (draw_list.h): ops[first] to ops[first + count - 1].
    std::uint32_t first = 0, count = 0;
};

// The output rectangles to redraw: none when nothing changed; `full` for all of it.
struct Damage {
    bool full = false;
    std::vector<SDL_Rect> rects;
    bool none() const { return !full && rects.empty(); }
};

// Compares two frames' items, each list in draw order. An item that came, went, or changed its
// look or bounds damages where it was and where it is; a change of order among the items of
// both frames damages everything (an object moved in the tree: rare). Rectangles are cut to
// `output` and merged where they touch; more than kMostRects, or more than half the output,
// and the damage is all of it.
Damage compare(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now, const SDL_Rect& output);
inline constexpr std::size_t kMostRects = 8;

// FNV-1a over the values that decide an item's pixels.
class LookHash {
public:
    LookHash& bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) _h = (_h ^ b[i]) * 1099511628211ull;
        return *this;
    }
    LookHash& text(std::string_view s) {
        const std::size_t n = s.size();
        return bytes(&n, sizeof n).bytes(s.data(), n);
    }
    template <class T>
    LookHash& add(const T& v) {
        return bytes(&v, sizeof v);
    }
    std::uint64_t value() const { return _h; }

private:
    std::uint64_t _h = 1469598103934665603ull;
};

}  // namespace sdl
