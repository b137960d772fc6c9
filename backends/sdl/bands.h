// Which parts of a raster are opaque. A renderer that blends on the processor (the software
// renderer) draws a sprite's opaque parts as plain copies and skips its clear margins, so the
// sprite store works out, once per raster, whether it is opaque and its strips of each kind.
#pragma once

#include <SDL.h>

#include <vector>

namespace sdl {

// A strip of a sprite's pixels: fully opaque (copied without blending) or not. Transparent
// margins belong to no strip and cost nothing to draw.
struct Band {
    SDL_Rect rect;
    bool opaque = false;
};

// True when no pixel of the ARGB surface lets anything through.
bool allOpaque(SDL_Surface* surface);

// The surface's inked parts as strips of a few rows: in each, the columns with any ink, split
// where a long run of columns is opaque in every row of the strip; a strip like the one above
// it lengthens that one, so an opaque rectangle stays one copy.
std::vector<Band> findBands(SDL_Surface* surface);

}  // namespace sdl
