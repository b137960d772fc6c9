// The backends the build has: the window backend over SDL, on the desktop in a window and in
// the WebAssembly build on the browser page's canvas; and who runs the main loop.
#include "app/backends.h"

#if defined(ESCAPE_HAVE_WEB)
#include "backends/web/main_loop.h"
#include "backends/web/page_backend.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "shell/UI_script.h"
#endif
#ifdef ESCAPE_HAVE_SDL
#include "backends/sdl/backend.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/sprite_sources.h"
#endif

namespace app {

#ifdef ESCAPE_HAVE_SDL

std::unique_ptr<engine::Backend> openWindow(engine::Log& log, const sdl::WindowOptions& options, std::string& error) {
#if defined(ESCAPE_HAVE_WEB)
    // Back on the exit warning leaves the page, as its Quit does.
    auto exit_warning_open = [](const engine::Engine& engine) {
        const engine::Scene* scene = engine.scene();
        const auto* ui = scene ? dynamic_cast<const UI_script*>(scene->single("UI_script")) : nullptr;
        return ui && ui->Exit_Window && ui->Exit_Window->activeInHierarchy();
    };
    return web::openPageBackend(log, options, exit_warning_open, error);
#else
    return sdl::openWindowBackend(log, options, error);
#endif
}

headless::Backend::Screenshot offscreenScreenshots(engine::Log& log, const std::string& assets) {
    // Made at the first screenshot: most runs take none.
    return [&log, assets, offscreen = std::shared_ptr<sdl::Offscreen>()](
               engine::Engine& engine, const std::string& path, std::string& error) mutable {
        if (!offscreen) offscreen = std::make_shared<sdl::Offscreen>(log, assets);
        return offscreen->render(engine, path, error);
    };
}

engine::SpriteCheck spriteCheck() { return sdl::spriteFault; }

#else

std::unique_ptr<engine::Backend> openWindow(engine::Log&, const sdl::WindowOptions&, std::string& error) {
    error = "this build has no window backend";
    return nullptr;
}

headless::Backend::Screenshot offscreenScreenshots(engine::Log&, const std::string&) { return {}; }

engine::SpriteCheck spriteCheck() { return {}; }

#endif

int mainLoop([[maybe_unused]] engine::Backend& backend, std::function<bool()> turn) {
#if defined(ESCAPE_HAVE_WEB)
    if (auto* page = dynamic_cast<web::PageBackend*>(&backend)) web::runMainLoop(*page, std::move(turn));
#endif
    while (turn()) {
    }
    return 0;
}

}  // namespace app
