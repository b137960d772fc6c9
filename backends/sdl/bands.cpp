// The opaque-band analysis of a raster; see bands.h.
#include "backends/sdl/bands.h"

#include <algorithm>
#include <cstddef>

namespace sdl {

namespace {

// The strips' height, and the shortest opaque run worth a copy of its own.
constexpr int kBandRows = 16;
constexpr int kLeastOpaqueRun = 16;

// The pitch counts bytes and can exceed four times the width, so the row is stepped to in bytes
// before the cast to 32-bit pixels.
const Uint32* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// The surface's pixels readable for as long as it lives.
class Locked {
public:
    explicit Locked(SDL_Surface* s) : _s(s) {
        if (SDL_MUSTLOCK(_s)) SDL_LockSurface(_s);
    }
    ~Locked() {
        if (SDL_MUSTLOCK(_s)) SDL_UnlockSurface(_s);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_Surface* _s;
};

}  // namespace

bool allOpaque(SDL_Surface* s) {
    const Locked lock(s);
    for (int y = 0; y < s->h; ++y) {
        const Uint32* r = row(s, y);
        for (int x = 0; x < s->w; ++x)
            if ((r[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// Works strip by strip: one pass over the rows sums up each column, then the inked span is trimmed
// and split around its longest solid run into at most three bands.
std::vector<Band> findBands(SDL_Surface* s) {
    std::vector<Band> bands;
    const Locked lock(s);
    // Per column of the strip: ink is set by one pixel with any alpha, solid is cleared by one
    // pixel below 255.
    std::vector<unsigned char> ink(static_cast<std::size_t>(s->w)), solid(static_cast<std::size_t>(s->w));
    for (int y0 = 0; y0 < s->h; y0 += kBandRows) {
        const int y1 = std::min(s->h, y0 + kBandRows);
        std::fill(ink.begin(), ink.end(), 0);
        std::fill(solid.begin(), solid.end(), 1);
        for (int y = y0; y < y1; ++y) {
            const Uint32* r = row(s, y);
            for (int x = 0; x < s->w; ++x) {
                const Uint32 a = r[x] >> 24;
                ink[static_cast<std::size_t>(x)] |= a != 0;
                solid[static_cast<std::size_t>(x)] &= a == 0xFF;
            }
        }
        int a0 = 0, a1 = s->w;
        while (a0 < a1 && !ink[static_cast<std::size_t>(a0)]) ++a0;
        while (a1 > a0 && !ink[static_cast<std::size_t>(a1 - 1)]) --a1;
        // A clear strip adds nothing, and the gap it leaves stops bands below from joining those
        // above.
        if (a0 == a1) continue;
        int best0 = 0, best1 = 0;
        for (int x = a0; x < a1;) {
            if (!solid[static_cast<std::size_t>(x)]) {
                ++x;
                continue;
            }
            int e = x;
            while (e < a1 && solid[static_cast<std::size_t>(e)]) ++e;
            // Of runs equally long, the leftmost is kept.
            if (e - x > best1 - best0) best0 = x, best1 = e;
            x = e;
        }
        const std::size_t strip_start = bands.size();
        auto add = [&](int x, int w, bool opaque) {
            for (std::size_t i = 0; i < strip_start; ++i) {
                SDL_Rect& r = bands[i].rect;
                // Only a band ending exactly where this strip starts, with the same columns and
                // kind, grows: an opaque block 48 rows high passes through as strips at 0, 16 and
                // 32 and ends as one band.
                if (r.x == x && r.w == w && bands[i].opaque == opaque && r.y + r.h == y0) {
                    r.h += y1 - y0;
                    return;
                }
            }
            bands.push_back({{x, y0, w, y1 - y0}, opaque});
        };
        // With ink in columns 0 to 99 and 10 to 89 solid, the bands are 10, 80 and 10 wide; a
        // longest run of 15 leaves the whole span blended.
        if (best1 - best0 < kLeastOpaqueRun) {
            add(a0, a1 - a0, false);
        } else {
            if (best0 > a0) add(a0, best0 - a0, false);
            add(best0, best1 - best0, true);
            if (a1 > best1) add(best1, a1 - best1, false);
        }
    }
    return bands;
}

}  // namespace sdl
