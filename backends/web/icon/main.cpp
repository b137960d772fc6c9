// The page's home-screen icons, drawn from the game's own art at build time: a sprite of the
// room centred on a square of the room's darkest stone, as a PNG. Built for Node with the
// same rasteriser the game draws with, so the icons look as the sprite does in play.
//
//   node web-icon.js SPRITE.svg OUT.png SIDE
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "backends/sdl/raster.h"
#include "backends/sdl/svg_text.h"

namespace {

// The sprite fills this share of the square's side: an icon a launcher crops to a circle
// (a "maskable" one) keeps all of it.
constexpr double kArtShare = 0.72;
constexpr SDL_Colour kStone{0x2b, 0x21, 0x18, 0xff};

int fail(const std::string& what) {
    std::fprintf(stderr, "web-icon: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: web-icon SPRITE.svg OUT.png SIDE");
    const int side = std::atoi(argv[3]);
    if (side < 16 || side > 4096) return fail("SIDE must be 16 to 4096");
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return fail(std::string("cannot read ") + argv[1]);
    const std::string svg = text.str();

    // The sprite's own proportions, as the file declares them.
    const auto root = sdl::svg::root(svg);
    const sdl::svg::Size natural = root ? sdl::svg::declaredSize(*root) : sdl::svg::Size{};
    if (natural.width <= 0 || natural.height <= 0) return fail(std::string("no size in ") + argv[1]);
    const double fit = kArtShare * side / std::max(natural.width, natural.height);
    const int w = std::max(1, static_cast<int>(natural.width * fit)), h = std::max(1, static_cast<int>(natural.height * fit));
    const sdl::Surface art = sdl::rasteriseSvg(svg, w, h);
    if (!art) return fail(std::string("cannot draw ") + argv[1]);

    const sdl::Surface icon(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!icon) return fail(SDL_GetError());
    SDL_FillRect(icon.get(), nullptr, SDL_MapRGBA(icon->format, kStone.r, kStone.g, kStone.b, kStone.a));
    SDL_SetSurfaceBlendMode(art.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{(side - w) / 2, (side - h) / 2, w, h};
    SDL_BlitSurface(art.get(), nullptr, icon.get(), &at);
    if (IMG_SavePNG(icon.get(), argv[2]) != 0) return fail(std::string("cannot write ") + argv[2] + ": " + IMG_GetError());
    return 0;
}
