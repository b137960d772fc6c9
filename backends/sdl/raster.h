// Pixels from SVG text through SDL2_image's rasteriser: the size of a raster within a cap, the
// raster itself (a large one in strips on threads of their own), and tinting one. Any thread.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace sdl {

// The largest raster made. A sprite drawn larger is rasterised at the cap and stretched: past
// it the rasteriser's 32-bit offsets into its buffer overflow (a square of about 23200 pixels
// corrupts the heap), and one sprite would take more memory than the whole game.
inline constexpr int kMaxRasterSide = 8192;
// Enough for a sprite over the whole canvas on a 4K screen (3840x2160).
inline constexpr std::int64_t kMaxRasterPixels = std::int64_t{1} << 23;  // 32 MiB of ARGB

// An SDL surface that frees itself.
struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

struct RasterSize {
    int width = 1;
    int height = 1;
    // Output pixels per raster pixel: 1 unless the size was shrunk to the cap.
    double stretch = 1.0;
};

// `width` x `height` pixels rounded (at least 1x1), shrunk evenly to within the caps when
// larger. Sizes are worked out in double precision, so any finite size is safe to ask for.
RasterSize fitRaster(double width, double height);

// The SVG rasterised at `width` x `height` as a new ARGB surface; null when the rasteriser
// refuses the text or the size is beyond the caps.
Surface rasteriseSvg(const std::string& svg, int width, int height);

// Multiplies every pixel's colour by `tint`, leaving alpha as it is.
void multiply(SDL_Surface* surface, SDL_Colour tint);

}  // namespace sdl
