// The SDL2 backend's window: the 1920x1080 canvas scaled into it, its event pump (pointer,
// touch, keys) and app life, with the services it gives the engine (sprites, sound, links).
// Its screenshots are offscreen frames (offscreen.h, included for its callers).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/offscreen.h"
#include "platform/engine.h"

namespace sdl {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool software = false;
    std::string title = "Escape Room";
    std::string assets;  // folder with sprites/, sounds/, fonts/
    // The sprites the first frame shows: rasterised on workers while the window system is set
    // up, so the first frame does not wait for both one after the other.
    std::vector<std::string> first_sprites;
    // Frames held to the display's pace: at its refresh where presenting waits for it, else at
    // most 60 a second, and while nothing changes on screen, no sooner than input or the
    // engine's next due event (platform/pacing.h). Off, pump() never waits (scripts, tests).
    bool paced = false;
    // A walkthrough is the only player: the pointer, touch and keys of the window system (the
    // pointer resting over the window as it maps, a stray click) would land between a scripted
    // press and its release, so they are not passed on. Closing, resizing and going to the
    // background still are.
    bool scripted = false;
    // The process ends when this window goes (the game's own window): its sound device is left
    // for the exit to close (Audio::leaveForExit), which quits at once rather than wait on
    // SDL's sound threads. Off (tests open many windows in one process), the device is closed.
    bool leave_sound_to_exit = false;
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
