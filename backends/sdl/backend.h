// The window backend: the backend contract (platform/backend.h) on an SDL2 window, with the
// window's sound, links and sprites, and screenshots drawn offscreen at the canvas size.
#pragma once

#include <memory>
#include <string>

#include "backends/sdl/window.h"
#include "platform/backend.h"

namespace sdl {

class WindowBackend final : public engine::Backend {
public:
    explicit WindowBackend(engine::Log& log) : _window(log) {}
    bool open(const WindowOptions& options, std::string& error) { return _window.open(options, error); }

    engine::AudioOut* audio() override { return _window.audio(); }
    engine::LinkOpener* links() override { return _window.links(); }
    engine::SpriteCache* sprites() override { return _window.sprites(); }

    bool pump(engine::Engine& engine) override { return _window.pump(engine); }
    float frameDelta() override { return _window.frameDelta(); }
    bool suspended() const override { return _window.suspended(); }

    void present(engine::Engine& engine) override { _window.present(engine); }
    long presentedFrames() const override { return _window.presentedFrames(); }
    bool screenshot(engine::Engine& engine, const std::string& path, std::string& error) override {
        return _window.screenshot(engine, path, error);
    }

    void sceneSwapped() override { _window.sceneSwapped(); }

    Window& window() { return _window; }

private:
    Window _window;
};

// Opens a window backend; null with a message when no window can be opened.
std::unique_ptr<WindowBackend> openWindowBackend(engine::Log& log, const WindowOptions& options,
                                                 std::string& error);

}  // namespace sdl
