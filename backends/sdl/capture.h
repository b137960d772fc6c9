// What a window shows, read back from its renderer at the output's own size (bars included), to
// PNG. Reading back stalls any renderer that draws on a GPU: for tests and tools, never per frame.
#pragma once

#include <SDL.h>

#include <string>

namespace sdl {

// The output as it is now (drawn, not yet presented) saved to `path`; false with `error` set
// when it cannot be read or written.
bool captureOutput(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace sdl
