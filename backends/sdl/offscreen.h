// Frames drawn with the software renderer into memory at the canvas size (1920x1080), saved as
// PNG: screenshots that need no display at all and do not depend on a window's size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine.h"

namespace sdl {

// Writes the surface to a PNG file, whole or not at all (platform/output_file.h: a target that
// is not a regular file is refused); false with `error` set when it cannot.
bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);

class Offscreen {
public:
    Offscreen(engine::Log& log, const std::string& assets);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    engine::SpriteCache* sprites();
    // Draws the frame into memory; then to PNG.
    void draw(engine::Engine& engine);
    bool render(engine::Engine& engine, const std::string& path, std::string& error);
    // A pixel of the last frame drawn, as 0xAARRGGBB; 0 outside the canvas or with no frame.
    std::uint32_t pixel(int x, int y) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace sdl
