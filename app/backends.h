// The one place that knows which backends the build has: the window backend when it was built
// with SDL (a browser page's canvas in the WebAssembly build), an offscreen renderer for
// screenshots of runs without a window, and who drives the main loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backends/headless/headless.h"
#include "backends/sdl/window_options.h"
#include "platform/backend.h"
#include "platform/log.h"
#include "platform/scene_check.h"

namespace app {

// The window backend; null with a message when there is none or it cannot be opened.
std::unique_ptr<engine::Backend> openWindow(engine::Log& log, const sdl::WindowOptions& options, std::string& error);

// Screenshots for the headless backend: drawn offscreen when the build has a renderer, refused
// otherwise.
headless::Backend::Screenshot offscreenScreenshots(engine::Log& log, const std::string& assets);

// The check that the build's rasteriser can draw a sprite, for --check; none without one.
engine::SpriteCheck spriteCheck();

// Runs `turn` until it returns false, then returns 0. On a browser page's backend the page
// calls the game back once per animation frame instead: the loop is handed to the page, `turn`
// (and all it holds) lives on in it, and this does not return. Runs without a page (headless,
// under Node too) loop here as on the desktop.
int mainLoop(engine::Backend& backend, std::function<bool()> turn);

}  // namespace app
