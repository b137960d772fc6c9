// The backends the build has.
#include "app/backends.h"

#ifdef ESCAPE_HAVE_SDL
#include "backends/sdl/backend.h"
#endif

namespace app {

#ifdef ESCAPE_HAVE_SDL

std::unique_ptr<engine::Backend> openWindow(engine::Log& log, const WindowRequest& request, std::string& error) {
    sdl::WindowOptions o;
    o.width = request.width;
    o.height = request.height;
    o.fullscreen = request.fullscreen;
    o.software = request.software;
    o.title = request.title;
    o.assets = request.assets;
    o.first_sprites = request.first_sprites;
    return sdl::openWindowBackend(log, o, error);
}

headless::Backend::Screenshot offscreenScreenshots(engine::Log& log, const std::string& assets) {
    // Made at the first screenshot: most runs take none.
    return [&log, assets, offscreen = std::shared_ptr<sdl::Offscreen>()](
               engine::Engine& engine, const std::string& path, std::string& error) mutable {
        if (!offscreen) offscreen = std::make_shared<sdl::Offscreen>(log, assets);
        return offscreen->render(engine, path, error);
    };
}

#else

std::unique_ptr<engine::Backend> openWindow(engine::Log&, const WindowRequest&, std::string& error) {
    error = "this build has no window backend";
    return nullptr;
}

headless::Backend::Screenshot offscreenScreenshots(engine::Log&, const std::string&) { return {}; }

#endif

}  // namespace app
