// Runs the game as the command line asks.
#include "app/run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

#include "app/kinds.h"
#include "app/options.h"
#include "app/services.h"
#include "app/settings.h"
#include "backends/headless/headless.h"
#include "platform/engine.h"
#include "platform/loader.h"
#include "platform/widgets.h"
#include "script/script.h"
#ifdef ESCAPE_HAVE_SDL
#include "backends/sdl/window.h"
#endif

namespace app {

namespace {

namespace fs = std::filesystem;

// The sprites of a scene's images that show when it starts (active in the hierarchy), read
// from its file ahead of the real load; empty when the file does not load.
[[maybe_unused]] std::vector<std::string> firstSprites(const std::string& path) {
    engine::LoadResult r = engine::SceneLoader::loadFile(path, registry());
    std::set<std::string> names;
    if (r.scene)
        for (const engine::SceneObject* o : r.scene->ordered())
            if (o->activeInHierarchy())
                if (auto* img = o->get<engine::ImageWidget>(); img && !img->sprite.empty())
                    names.insert(img->sprite);
    return {names.begin(), names.end()};
}

bool isIndex(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() < 9;
}

// The file of the scene the game starts in: --scene as a build index or a path, or the
// build's start scene; "" for an index the build does not have.
[[maybe_unused]] std::string startScenePath(const Options& opt, const Settings& settings) {
    if (opt.scene.empty()) return settings.scenes[settings.start_scene];
    if (!isIndex(opt.scene)) return opt.scene;
    const auto index = std::stoul(opt.scene);
    return index < settings.scenes.size() ? settings.scenes[index] : std::string();
}

}  // namespace

int run(const std::vector<std::string>& args) {
    std::string error;
    auto parsed = parseOptions(args, error);
    if (!parsed) {
        std::cerr << "escape-room: " << error << "\n";
        return 2;
    }
    // A walkthrough plays the scene its "# scene:" line names unless --scene says otherwise.
    if (!parsed->script.empty() && parsed->scene.empty()) parsed->scene = script::sceneOfFile(parsed->script);
    const Options& opt = *parsed;
    if (opt.help) {
        std::cout << helpText();
        return 0;
    }
    const std::string settings_path = opt.settings_file.empty() ? defaultSettingsPath() : opt.settings_file;
    if (opt.check) return checkScenes(opt.check_files, settings_path);

    auto settings = loadSettings(settings_path, error);
    if (!settings) {
        std::cerr << "escape-room: " << error << "\n";
        return 2;
    }
    if (!opt.ads_mode.empty()) settings->ads.mode = opt.ads_mode;

    engine::Log log;
    if (!opt.log_file.empty() && !log.openFile(opt.log_file)) {
        std::cerr << "escape-room: cannot write the log to " << opt.log_file << "\n";
        return 2;
    }

    const bool windowed = !opt.headless;
    GameServices services(*settings, log, windowed);

#ifdef ESCAPE_HAVE_SDL
    std::unique_ptr<sdl::Window> window;
    if (windowed) {
        window = std::make_unique<sdl::Window>(log);
        sdl::WindowOptions wo;
        wo.width = settings->window_width;
        wo.height = settings->window_height;
        wo.fullscreen = opt.fullscreen;
        wo.software = opt.software;
        wo.title = settings->title;
        wo.assets = settings->assets;
        wo.first_sprites = firstSprites(startScenePath(opt, *settings));
        if (!window->open(wo, error)) {
            std::cerr << "escape-room: cannot open a window: " << error
                      << " (try --headless)\n";
            return 1;
        }
        services.useWindow(window->audio(), window->links(), window->sprites());
    }
    std::unique_ptr<sdl::Offscreen> offscreen;
    auto screenshot = [&](engine::Engine& e, const std::string& path, std::string& err) {
        if (window) return window->screenshot(e, path, err);
        if (!offscreen) offscreen = std::make_unique<sdl::Offscreen>(log, settings->assets);
        return offscreen->render(e, path, err);
    };
#else
    if (windowed) {
        std::cerr << "escape-room: this build has no window backend; use --headless\n";
        return 1;
    }
    auto screenshot = [](engine::Engine&, const std::string&, std::string& err) {
        err = "this build has no renderer";
        return false;
    };
#endif

    engine::Engine engine(registry(), services.services(), settings->scenes);
    engine.setDeterministicLoads(!windowed || !opt.script.empty());

    bool loaded = false;
    if (opt.scene.empty()) loaded = engine.loadScene(settings->start_scene);
    else if (isIndex(opt.scene)) loaded = engine.loadScene(std::stoi(opt.scene));
    else loaded = engine.loadSceneFile(opt.scene);
    if (!loaded) {
        std::cerr << "escape-room: the scene could not be loaded (see the log)\n";
        return 2;
    }

    int status = 0;
    if (!opt.script.empty()) {
        script::ScriptHooks hooks;
#ifdef ESCAPE_HAVE_SDL
        if (window)
            hooks.after_frame = [&] {
                window->pump(engine);
                window->present(engine);
            };
#endif
        hooks.screenshot = [&](const std::string& path, std::string& err) {
            return screenshot(engine, path, err);
        };
        const script::ScriptResult r = script::runScriptFile(engine, opt.script, opt.fps, hooks);
        if (r.status != 0) std::cerr << r.message << "\n";
        status = r.status;
    } else if (!windowed) {
        const float dt = 1.0f / opt.fps;
        for (long f = 0; (opt.frames < 0 || f < opt.frames) && !engine.quitRequested(); ++f)
            engine.frame(dt);
    } else {
#ifdef ESCAPE_HAVE_SDL
        // --frames N: stop after N frames on screen (the start-up benchmark times this).
        while (!engine.quitRequested() && (opt.frames < 0 || window->presentedFrames() < opt.frames) &&
               window->pump(engine)) {
            const float dt = window->frameDelta();
            if (window->suspended()) continue;  // the game clock stands still in the background
            engine.frame(dt);
            window->present(engine);
        }
#endif
    }

    if (!opt.screenshot.empty()) {
        std::string err;
        if (!screenshot(engine, opt.screenshot, err)) {
            std::cerr << "escape-room: screenshot " << opt.screenshot << ": " << err << "\n";
            if (status == 0) status = 1;
        }
    }
    return status;
}

}  // namespace app
