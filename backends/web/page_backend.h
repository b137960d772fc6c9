// The browser page's backend: the backend contract (platform/backend.h) on the page's canvas.
// SDL2 built for WebAssembly gives the canvas, the renderer, pointer and touch, keys, sound and
// the page's visibility, so the window backend's Window does the drawing and the input here as
// on the desktop; the page adds what a browser has and a desktop window has not: the history's
// Back (the page asks escape_room_back(), which becomes the "Escape" key), links opened in a new
// tab, and the page told when the first frame is on screen.
#pragma once

#include <memory>
#include <string>

#include "backends/sdl/window.h"
#include "backends/web/links.h"
#include "platform/backend.h"

namespace web {

class PageBackend final : public engine::Backend {
public:
    explicit PageBackend(engine::Log& log) : _window(log), _links(log) {}
    bool open(const sdl::WindowOptions& options, std::string& error) { return _window.open(options, error); }

    engine::AudioOut* audio() override { return _window.audio(); }
    engine::LinkOpener* links() override { return &_links; }
    engine::SpriteCache* sprites() override { return _window.sprites(); }

    // The canvas's events, then each Back the page passed on since the last call.
    bool pump(engine::Engine& engine) override;
    float frameDelta() override { return _window.frameDelta(); }
    bool suspended() const override { return _window.suspended(); }

    void present(engine::Engine& engine) override;
    long presentedFrames() const override { return _window.presentedFrames(); }
    bool screenshot(engine::Engine& engine, const std::string& path, std::string& error) override {
        return _window.screenshot(engine, path, error);
    }

    void sceneSwapped() override { _window.sceneSwapped(); }
    // "Save this session": the page has no files of the program's own, so the player gets it.
    bool download(const std::string& name, const std::string& text) override;

private:
    sdl::Window _window;
    PageLinks _links;
};

// Opens the page's canvas; null with a message when it cannot be had.
std::unique_ptr<PageBackend> openPageBackend(engine::Log& log, const sdl::WindowOptions& options, std::string& error);

}  // namespace web
