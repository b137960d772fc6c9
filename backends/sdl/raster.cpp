// Rasterising SVG text; see raster.h.
#include "backends/sdl/raster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <thread>
#include <vector>

#include "backends/sdl/svg_text.h"

namespace sdl {

namespace {

Surface rasteriseWhole(std::string_view svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    const Surface raw(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// A large raster is made as horizontal strips on threads of their own, each strip the same
// picture under a view box cut to its rows: the rasteriser works shape by shape over the whole
// image, so strips divide its time nearly evenly. Each row's samples fall in one strip, so the
// seams are invisible.
constexpr long long kPixelsPerStrip = 120000;
constexpr int kMostStrips = 8;

}  // namespace

RasterSize fitRaster(double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height)) return {};  // not a size: a single pixel
    const double w = std::max(1.0, width), h = std::max(1.0, height);
    const double k = std::min({1.0, kMaxRasterSide / w, kMaxRasterSide / h,
                               std::sqrt(static_cast<double>(kMaxRasterPixels) / (w * h))});
    RasterSize s;
    s.width = std::clamp(static_cast<int>(std::lround(w * k)), 1, kMaxRasterSide);
    s.height = std::clamp(static_cast<int>(std::lround(h * k)), 1, kMaxRasterSide);
    // Rounding up both sides may pass the pixel cap by a row: take it back off the longer one.
    while (static_cast<std::int64_t>(s.width) * s.height > kMaxRasterPixels)
        (s.width >= s.height ? s.width : s.height) -= 1;
    s.stretch = k < 1.0 ? std::max(w / s.width, h / s.height) : 1.0;
    return s;
}

Surface rasteriseSvg(const std::string& svg, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxRasterSide || height > kMaxRasterSide ||
        static_cast<std::int64_t>(width) * height > kMaxRasterPixels)
        return nullptr;
    const int strips = static_cast<int>(std::clamp<long long>(
        static_cast<long long>(width) * height / kPixelsPerStrip, 1,
        std::min<long long>(kMostStrips, std::max(1u, std::thread::hardware_concurrency()))));
    const auto root = svg::root(svg);
    const auto box = root ? svg::viewBox(*root) : std::nullopt;
    if (strips <= 1 || !box || box->w <= 0 || box->h <= 0 || root->content.empty())
        return rasteriseWhole(svg, width, height);
    std::vector<Surface> parts(static_cast<std::size_t>(strips));
    std::vector<int> rows(static_cast<std::size_t>(strips) + 1);
    for (int i = 0; i <= strips; ++i)
        rows[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(static_cast<double>(i) * height / strips));
    auto strip = [&](int i) {
        const int r0 = rows[static_cast<std::size_t>(i)], r1 = rows[static_cast<std::size_t>(i) + 1];
        parts[static_cast<std::size_t>(i)] = rasteriseWhole(svg::strip(*root, *box, width, height, r0, r1), width, r1 - r0);
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < strips; ++i) threads.emplace_back(strip, i);
    strip(0);
    for (std::thread& t : threads) t.join();
    Surface whole(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int i = 0; i < strips && whole; ++i) {
        SDL_Surface* part = parts[static_cast<std::size_t>(i)].get();
        const int r0 = rows[static_cast<std::size_t>(i)], r1 = rows[static_cast<std::size_t>(i) + 1];
        if (!part || part->w != width || part->h != r1 - r0) {
            whole.reset();
            break;
        }
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        SDL_Rect at{0, r0, width, part->h};
        SDL_BlitSurface(part, nullptr, whole.get(), &at);
    }
    parts.clear();  // before the second try in one piece, which needs the memory
    if (whole) return whole;
    return rasteriseWhole(svg, width, height);
}

void multiply(SDL_Surface* s, SDL_Colour tint) {
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) return;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 r = ((p >> 16) & 0xFF) * tint.r / 255, g = ((p >> 8) & 0xFF) * tint.g / 255,
                         b = (p & 0xFF) * tint.b / 255;
            row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

}  // namespace sdl
