// Runs the game as the command line asks: one function per mode (check, play headless or in
// a window, script, screenshot), each on the backend contract.
#include "app/run.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>

#include "app/backends.h"
#include "app/kinds.h"
#include "app/options.h"
#include "app/services.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/solve.h"
#include "backends/headless/headless.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/loader.h"
#include "platform/log.h"
#include "platform/widgets.h"
#include "script/recorder.h"
#include "script/script.h"

namespace app {

namespace {

namespace fs = std::filesystem;

bool isIndex(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() < 9;
}

// The scene a run starts in, read once: the window rasterises its first sprites while the
// window system is set up, and the engine starts the same load.
struct StartScene {
    int missing_index = -1;  // a build index that the build does not have
    engine::LoadResult loaded;
};

// --scene as a build index or a path, or the build's start scene.
StartScene readStartScene(const Options& opt, const Settings& settings) {
    StartScene start;
    std::string path = opt.scene;
    if (opt.scene.empty() || isIndex(opt.scene)) {
        const int index = opt.scene.empty() ? settings.start_scene : std::stoi(opt.scene);
        if (index < 0 || index >= static_cast<int>(settings.scenes.size())) {
            start.missing_index = index;
            return start;
        }
        path = settings.scenes[static_cast<std::size_t>(index)];
    }
    start.loaded = engine::SceneLoader::loadFile(path, registry());
    return start;
}

// A build whose scenes do not all load is refused before anything opens: the game would
// start, and after Play wait for good behind the loading screen for a scene that never comes.
// Each fault is written as --check writes it. The start scene is already loaded.
bool buildLoads(const Settings& settings, const StartScene& start) {
    bool loads = true;
    for (const std::string& path : settings.scenes) {
        const bool started = start.loaded.scene && start.loaded.scene->file() == path;
        if (started) continue;
        const engine::LoadResult r = engine::SceneLoader::loadFile(path, registry());
        if (r.scene) continue;
        for (const engine::Fault& f : r.faults) engine::printLine(std::cerr, f.text());
        loads = false;
    }
    return loads;
}

bool beginScene(engine::Engine& engine, StartScene& start) {
    // The engine's own refusal names the missing index in the log.
    if (start.missing_index >= 0) return engine.loadScene(start.missing_index);
    return engine.startLoaded(std::move(start.loaded));
}

// The sprites of the images that show when the scene starts (active in the hierarchy).
std::vector<std::string> firstSprites(const StartScene& start) {
    std::set<std::string> names;
    if (start.loaded.scene)
        for (const engine::SceneObject* o : start.loaded.scene->ordered())
            if (o->activeInHierarchy())
                if (auto* img = o->get<engine::ImageWidget>(); img && !img->sprite.empty())
                    names.insert(img->sprite);
    return {names.begin(), names.end()};
}

std::unique_ptr<engine::Backend> openBackend(const Options& opt, const Settings& settings, const StartScene& start,
                                             engine::Log& log) {
    if (opt.headless)
        return std::make_unique<headless::Backend>(opt.fps, offscreenScreenshots(log, settings.assets));
    sdl::WindowOptions w;
    w.width = settings.window_width;
    w.height = settings.window_height;
    w.fullscreen = opt.fullscreen;
    w.software = opt.software;
    w.title = settings.title;
    w.assets = settings.assets;
    w.first_sprites = firstSprites(start);
    // A player's window keeps the display's pace; a script in a window plays flat out, as it
    // does headless.
    w.paced = opt.script.empty();
    w.scripted = !opt.script.empty();
    w.leave_sound_to_exit = true;  // the game's one window: the process ends with it
    std::string error;
    auto backend = openWindow(log, w, error);
    if (!backend) engine::printLine(std::cerr, "escape-room: cannot open a window: " + error + " (try --headless)");
    return backend;
}

// Everything a run holds, made in this order and destroyed in the reverse one: the engine
// first, as its scene may still ask for the backend's services. On the heap, so that a
// platform that calls the game back (a browser page) can keep it after run() has returned.
struct Session {
    std::optional<Settings> settings;
    engine::Log log;
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<GameServices> services;
    std::unique_ptr<SessionFiles> session_files;
    // The hints' planner: its plans are made on games of its own.
    std::unique_ptr<solver::RoomPlanner> planner;
    std::unique_ptr<engine::Engine> engine;
    // After the engine, so that it goes first: it stops watching the engine's input.
    std::unique_ptr<script::SessionRecorder> recorder;
};

// Headless or in a window, until the game quits, the window closes or `frames` frames have
// run (the start-up benchmark times --frames with a window; frames, not presents: a window
// shows nothing new while nothing changes). The loop itself is the platform's
// (app/backends.h): the session goes with it.
int play(std::shared_ptr<Session> session, long frames) {
    engine::Backend& backend = *session->backend;
    return mainLoop(backend, [session = std::move(session), frames] {
        engine::Backend& backend = *session->backend;
        engine::Engine& engine = *session->engine;
        return (frames < 0 || engine.clock().frameCount() < frames) && engine::stepFrame(engine, backend);
    });
}

int playScript(engine::Engine& engine, engine::Backend& backend, const Options& opt) {
    script::ScriptHooks hooks;
    // A window keeps taking its events and shows every frame; headless, these do nothing.
    hooks.after_frame = [&] {
        backend.pump(engine);
        backend.present(engine);
    };
    hooks.screenshot = [&](const std::string& path, std::string& err) { return backend.screenshot(engine, path, err); };
    const script::ScriptResult r = script::runScriptFile(engine, opt.script, opt.fps, hooks);
    if (r.status != 0) engine::printLine(std::cerr, r.message);
    return r.status;
}

// A recorded session says how its adverts behaved (`# ads:`, `# ads auto-close:`): its replay
// takes the same unless the command line names a mode. False with a message for a header that
// names no such thing.
bool applyScriptAds(const Options& opt, Settings& settings, std::string& error) {
    std::string read_error;
    const auto text = engine::readBoundedFile(opt.script, engine::kMaxScriptBytes, read_error);
    if (!text) return true;  // the runner reports an unreadable script
    const std::string mode = script::headerOf(*text, "ads");
    if (!mode.empty() && opt.ads_mode.empty()) {
        if (!simulated_ads::parseAdMode(mode)) {
            error = opt.script + ": # ads: needs " + simulated_ads::adModeChoices() + ", got '" + mode + "'";
            return false;
        }
        settings.ads.mode = mode;
    }
    const std::string close = script::headerOf(*text, "ads auto-close");
    if (!close.empty()) {
        char* end = nullptr;
        const double seconds = std::strtod(close.c_str(), &end);
        if (end != close.c_str() + close.size() || !(seconds >= 0.0 && seconds <= 3600.0)) {
            error = opt.script + ": # ads auto-close: needs seconds from 0 to 3600, got '" + close + "'";
            return false;
        }
        settings.ads.auto_close_headless = settings.ads.auto_close_window = static_cast<float>(seconds);
    }
    return true;
}

// The last frame to a PNG: a run that went well fails when it cannot be written.
int saveScreenshot(engine::Engine& engine, engine::Backend& backend, const std::string& path, int status) {
    std::string err;
    if (backend.screenshot(engine, path, err)) return status;
    engine::printLine(std::cerr, "escape-room: screenshot " + path + ": " + err);
    return status == 0 ? 1 : status;
}

}  // namespace

int run(const std::vector<std::string>& args) {
    std::string error;
    auto parsed = parseOptions(args, error);
    if (!parsed) {
        engine::printLine(std::cerr, "escape-room: " + error);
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
    if (opt.solve) return solveScene(opt.scene, settings_path, opt.fps);

    auto session = std::make_shared<Session>();
    session->settings = loadSettings(settings_path, error);
    if (!session->settings) {
        engine::printLine(std::cerr, "escape-room: " + error);
        return 2;
    }
    Settings& settings = *session->settings;
    if (!opt.ads_mode.empty()) settings.ads.mode = opt.ads_mode;
    if (!opt.script.empty() && !applyScriptAds(opt, settings, error)) {
        std::cerr << "escape-room: " << error << "\n";
        return 2;
    }

    engine::Log& log = session->log;
    if (!opt.log_file.empty() && !log.openFile(opt.log_file, error)) {
        engine::printLine(std::cerr, "escape-room: cannot write the log to " + opt.log_file + ": " + error);
        return 2;
    }

    StartScene start = readStartScene(opt, settings);
    if (!buildLoads(settings, start)) {
        engine::printLine(std::cerr, "escape-room: the build's scenes do not all load (see --check)");
        return 2;
    }
    session->backend = openBackend(opt, settings, start, log);
    if (!session->backend) return 1;
    engine::Backend& backend = *session->backend;
    // A walkthrough plays the same in a window as headless: nobody is there to close an
    // advert, so the window's adverts close as the headless ones do while a script plays.
    const bool player_closes_adverts = !opt.headless && opt.script.empty();
    session->services = std::make_unique<GameServices>(settings, log, player_closes_adverts);
    session->services->useBackend(backend);
    session->session_files = std::make_unique<SessionFiles>(backend, sessionFolder(opt.log_file));
    engine::Services services = session->services->services();
    services.session = session->session_files.get();
    session->planner = plannerFor(settings, opt.fps);
    services.planner = session->planner.get();
    session->engine = std::make_unique<engine::Engine>(registry(), services, settings.scenes);
    engine::Engine& engine = *session->engine;
    // Every run keeps what the player did (in memory, the last hour), for "Save this session";
    // --record also writes it to a file as it plays.
    script::RecordingSetup rec;
    rec.scene = opt.scene.empty() ? std::to_string(settings.start_scene) : opt.scene;
    rec.ads_mode = settings.ads.mode;
    rec.ads_auto_close = settings.ads.autoClose(player_closes_adverts);
    rec.fps = opt.fps;
    session->recorder = std::make_unique<script::SessionRecorder>(engine, rec);
    session->session_files->setRecorder(session->recorder.get());
    if (!opt.record.empty() && !session->recorder->writeTo(opt.record, error)) {
        std::cerr << "escape-room: --record: " << error << "\n";
        return 2;
    }
    engine.setDeterministicLoads(opt.headless || !opt.script.empty());
    if (!beginScene(engine, start)) {
        engine::printLine(std::cerr, "escape-room: the scene could not be loaded (see the log)");
        return 2;
    }

    int status = opt.script.empty() ? play(session, opt.frames) : playScript(engine, backend, opt);
    session->recorder->finish();
    if (!opt.screenshot.empty()) status = saveScreenshot(engine, backend, opt.screenshot, status);
    // A run whose log was not written whole did not go well.
    if (!log.finish(error)) {
        engine::printLine(std::cerr, "escape-room: " + error);
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace app
