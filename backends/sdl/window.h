// The SDL2 backend's window: the 1920x1080 canvas scaled into it, its event pump (pointer,
// touch, keys) and app life, with the services it gives the engine (sprites, sound, links).
// It wires the pieces that do each (events.h, app_life.h, pacer.h, presenter.h, cursor.h,
// capture.h); this header pulls no SDL into its callers. Its screenshots are offscreen frames
// (offscreen.h).
#pragma once

#include <memory>
#include <string>

#include "backends/sdl/window_options.h"
#include "platform/engine.h"

namespace sdl {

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
    // has been closed. While suspended it waits for events (a short while) instead of spinning;
    // paced, it first waits for the next frame's time (WindowOptions::paced).
    bool pump(engine::Engine& engine);
    // Minimised or in the background: run no frames.
    bool suspended() const;
    // Real seconds since the previous call; 0 while suspended, and the time away never counts.
    float frameDelta();
    // Draws the engine's scene and shows it.
    void present(engine::Engine& engine);
    long presentedFrames() const;
    // The frame at the canvas size (1920x1080), drawn offscreen, to PNG.
    bool screenshot(engine::Engine& engine, const std::string& path, std::string& error);
    // What the window itself shows, at the window's size, to PNG (read back from the renderer).
    bool capture(engine::Engine& engine, const std::string& path, std::string& error);
    // The window system's id of the window (an X11 window id), 0 when there is none.
    unsigned long nativeId() const;
    // The name of the renderer in use ("software", "opengl", ...).
    std::string rendererName() const;
    // A new scene is about to replace the current one: the outgoing scene's sounds end, and
    // the sources it held are forgotten before their addresses can be reused.
    void sceneSwapped();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace sdl
