// The one place that knows which backends the build has: the window backend when it was built
// with SDL, and an offscreen renderer for screenshots of runs without a window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/backend.h"
#include "platform/log.h"

namespace app {

struct WindowRequest {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool software = false;
    std::string title;
    std::string assets;
    std::vector<std::string> first_sprites;  // rasterised while the window system is set up
};

// The window backend; null with a message when there is none or it cannot be opened.
std::unique_ptr<engine::Backend> openWindow(engine::Log& log, const WindowRequest& request, std::string& error);

// Screenshots for the headless backend: drawn offscreen when the build has a renderer, refused
// otherwise.
headless::Backend::Screenshot offscreenScreenshots(engine::Log& log, const std::string& assets);

}  // namespace app
