// Reading a window's output back; see capture.h.
#include "backends/sdl/capture.h"

#include "backends/sdl/offscreen.h"

namespace sdl {

// Reads the output into a temporary surface of the same size and hands that to savePng. Each step
// runs only if the one before worked, and the surface is freed on failure too.
bool captureOutput(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (!ok) error = std::string("cannot read the window back: ") + SDL_GetError();
    if (ok) ok = savePng(s, path, error);
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace sdl
