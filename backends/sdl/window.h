// The SDL2 backend: a window with the 1920x1080 canvas scaled into it, sprites from SVG,
// text, sound, the cursor, links and app life; and an offscreen renderer for screenshots.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"

namespace sdl {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool software = false;
    std::string title = "Escape Room";
    std::string assets;  // folder with sprites/, sounds/, fonts/
};

class Window {
public:
    explicit Window(engine::Log& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open(const WindowOptions& options, std::string& error);

    // Services for the engine; valid once open() succeeded.
    engine::SpriteCache* sprites();
    engine::AudioOut* audio();
    engine::LinkOpener* links();

    // Hands pending window events to the engine (pointer, touch, keys); false once the window
    // has been closed.
    bool pump(engine::Engine& engine);
    // Minimised or in the background: run no frames.
    bool suspended() const;
    // Real seconds since the previous call.
    float frameDelta();
    // Draws the engine's scene and shows it.
    void present(engine::Engine& engine);
    bool screenshot(engine::Engine& engine, const std::string& path, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Renders with the software renderer into memory: works with no display at all.
class Offscreen {
public:
    Offscreen(engine::Log& log, const std::string& assets);
    ~Offscreen();
    engine::SpriteCache* sprites();
    bool render(engine::Engine& engine, const std::string& path, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace sdl
