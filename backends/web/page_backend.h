// The browser page's backend: the backend contract (platform/backend.h) on the page's canvas.
// SDL2 built for WebAssembly gives the canvas, the renderer, pointer and touch, keys, sound and
// the page's visibility, so the window backend's Window does the drawing and the input here as
// on the desktop; the page adds what a browser has and a desktop window has not: the history's
// Back (the page asks escape_room_back(), which becomes the "Escape" key), links opened in a new
// tab, the page told when the first frame is on screen, a hold while the page asks the player
// to turn the phone (escape_room_hold(): as in the background, no frame runs and no time
// passes), and how long the loop may rest before the next frame is due (main_loop.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "backends/sdl/window.h"
#include "backends/web/links.h"
#include "platform/backend.h"
#include "platform/pacing.h"

namespace web {

class PageBackend final : public engine::Backend {
public:
    // Whether the player, at Back, means to leave: the game's exit warning is open. Back then
    // ends the game, and the page goes back in its history, as a phone's Back leaves an app.
    using LeavesOnBack = std::function<bool(const engine::Engine&)>;

    explicit PageBackend(engine::Log& log, LeavesOnBack leaves = {})
        : _window(log), _links(log), _leaves_on_back(std::move(leaves)) {}
    // The canvas, with what a browser asks of the window: the page's animation frames pace
    // it, so it never waits inside one; and a page may open sound only on its own thread, so
    // the window opens it there once it is up. The browser's unloading of the page (any
    // navigation away, a reload too) is not the player's quit: the game goes on until the
    // browser ends it.
    bool open(sdl::WindowOptions options, std::string& error);

    engine::AudioOut* audio() override { return _window.audio(); }
    engine::LinkOpener* links() override { return &_links; }
    engine::SpriteCache* sprites() override { return _window.sprites(); }

    // The canvas's events, then each Back the page passed on since the last call: the game's
    // Back ("Escape"), or the end of the game where the player means to leave.
    bool pump(engine::Engine& engine) override;
    // 0 while held, and for the first frame after: the time the page was held is not play.
    float frameDelta() override;
    // Hidden (the window's own), or held by the page.
    bool suspended() const override;

    void present(engine::Engine& engine) override;
    long presentedFrames() const override { return _window.presentedFrames(); }
    bool screenshot(engine::Engine& engine, const std::string& path, std::string& error) override {
        return _window.screenshot(engine, path, error);
    }

    void sceneSwapped() override { _window.sceneSwapped(); }
    // "Save this session": the page has no files of the program's own, so the player gets it.
    bool download(const std::string& name, const std::string& text) override;

    // Seconds from now until the next frame is due, by the window's rule (platform/pacing.h)
    // at the animation frames' pace: none after a frame that showed something new (the next
    // animation frame); after one that did not, until the engine's next due event, within the
    // idle bound; the idle bound while suspended.
    double restBeforeNextFrame() const;

private:
    sdl::Window _window;
    PageLinks _links;
    LeavesOnBack _leaves_on_back;
    engine::FramePacing _pacing;
    double _frame_start = 0.0;  // ms, the page's clock
    bool _changed = true;
    double _next_due = 0.0;
    bool _was_held = false;
};

// Opens the page's canvas; null with a message when it cannot be had.
std::unique_ptr<PageBackend> openPageBackend(engine::Log& log, const sdl::WindowOptions& options,
                                             PageBackend::LeavesOnBack leaves, std::string& error);

}  // namespace web
