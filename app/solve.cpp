// --solve and the solver's games; see solve.h.
#include "app/solve.h"

#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/kinds.h"
#include "app/services.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/loader.h"
#include "platform/log.h"
#include "platform/steps.h"
#include "script/script.h"

namespace app {

namespace {

// Digits alone, eight at most, so std::stoi cannot overflow an int: "12" is an index, while "",
// "-1" and "123456789" are taken as file names.
bool isIndex(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() < 9;
}

// Keeps one scene's text and builds a new engine from it at each restart, so a game starts without
// the state of the one before and without reading the file again.
class AppSandbox final : public solver::Sandbox {
public:
    AppSandbox(const Settings& settings, std::string file, std::string text, std::string line, float fps)
        : _settings(settings),
          _file(std::move(file)),
          _text(std::move(text)),
          _line(std::move(line)),
          _fps(fps) {
        _log.setEcho(false);
        std::string error;
        // A failed parse is not reported here: _parsed stays empty, and restart() then hands the
        // raw text to the loader instead.
        _parsed = engine::parseJsonText(_text, error);
    }
    ~AppSandbox() override {
        _engine.reset();
        _services.reset();
    }

    // The sandbox owns the engine it returns. The pointer is good until the next restart or the
    // sandbox's end, and is null when the scene does not start.
    engine::Engine* restart() override {
        // The engine goes before the services, because it was given pointers to the adverts and
        // links inside them.
        _engine.reset();
        _services.reset();
        _log.clear();
        // False makes adverts close after auto_close_headless, as nobody is there to press the
        // button. No backend is set, so there is no sound and links do not open.
        _services = std::make_unique<GameServices>(_settings, _log, false);
        _engine = std::make_unique<engine::Engine>(registry(), _services->services(), _settings.scenes);
        _engine->setDeterministicLoads(true);
        engine::LoadResult loaded = _parsed ? engine::SceneLoader::loadJson(*_parsed, _file, registry())
                                            : engine::SceneLoader::loadText(_text, _file, registry());
        if (!_engine->startLoaded(std::move(loaded))) return nullptr;
        return _engine.get();
    }
    float fps() const override { return _fps; }
    std::string sceneLine() const override { return _line; }
    // The copy parses the text again and has its own log, services and engine; only the settings
    // are shared.
    std::unique_ptr<solver::Sandbox> another() const override {
        return std::make_unique<AppSandbox>(_settings, _file, _text, _line, _fps);
    }

private:
    // Held by reference, so the settings must outlive this sandbox and every copy made by
    // another().
    const Settings& _settings;
    std::string _file, _text, _line;
    std::optional<nlohmann::json> _parsed;  // read once, started many times
    float _fps;
    engine::Log _log;
    std::unique_ptr<GameServices> _services;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace

// Null means only that the file could not be read. Text that is no valid scene still gives a
// sandbox, and the failure shows at restart().
std::unique_ptr<solver::Sandbox> sandboxFor(const Settings& settings, const std::string& scene_file,
                                            const std::string& scene_line, float fps) {
    std::string error;
    const auto text = engine::readBoundedFile(scene_file, engine::kMaxSceneBytes, error);
    if (!text) return nullptr;
    return std::make_unique<AppSandbox>(settings, scene_file, *text, scene_line, fps);
}

std::unique_ptr<solver::RoomPlanner> plannerFor(const Settings& settings, float fps) {
    // The planner keeps a reference to the settings, so they must outlive it.
    return std::make_unique<solver::RoomPlanner>(
        [&settings, fps](const std::string& file) { return sandboxFor(settings, file, file, fps); });
}

int solveScene(const std::string& scene, const std::string& settings_path, float fps) {
    std::string error;
    const auto settings = loadSettings(settings_path, error);
    if (!settings) {
        engine::printLine(std::cerr, "escape-room: " + error);
        return 2;
    }
    const std::string line = scene.empty() ? std::string(script::kDefaultScene) : scene;
    std::string file = line;
    // With three scenes, "2" picks the last and "3" is refused. Only `file` changes: `line` stays
    // as typed and goes into the script.
    if (isIndex(line)) {
        const int index = std::stoi(line);
        if (index < 0 || index >= static_cast<int>(settings->scenes.size())) {
            engine::printLine(std::cerr, "escape-room: --solve: the build has no scene " + line);
            return 2;
        }
        file = settings->scenes[static_cast<std::size_t>(index)];
    }
    auto sandbox = sandboxFor(*settings, file, line, fps);
    if (!sandbox) {
        engine::printLine(std::cerr, "escape-room: --solve: cannot read " + file);
        return 2;
    }
    const solver::Solution s = solver::solve(*sandbox);
    if (!s.escaped) {
        engine::printLine(std::cerr,
                          "escape-room: " + file + ": " + (s.loaded ? s.why : "the scene does not load"));
        return 2;
    }
    // Only the script goes to standard output; errors go to standard error, so the output can be
    // redirected to a file.
    std::cout << solver::scriptOf(s, line,
                                  "The way out of " + file + ", found by the solver (escape-room --solve)");
    return 0;
}

// An empty list also comes back when the scene cannot be read, does not start or offers no step,
// so it does not by itself prove a way out.
std::vector<std::string> escapeFaults(const Settings& settings, const std::string& scene_file,
                                      bool dead_ends) {
    auto sandbox = sandboxFor(settings, scene_file, scene_file, 60.0f);
    if (!sandbox) return {};
    // Used only for the checks before solve(), which takes the same sandbox and may replace this
    // engine.
    engine::Engine* e = sandbox->restart();
    // A scene whose components offer no step (the logo) is not a room to escape.
    if (!e || !e->scene() || engine::stepsOf(*e->scene()).offers.empty()) return {};
    // With the dead ends, every reachable state: the room has some five hundred (README).
    solver::SolveLimits limits;
    limits.exhaustive = dead_ends;
    const solver::Solution s = solver::solve(*sandbox, limits);
    std::vector<std::string> out;
    if (!s.escaped) out.push_back(scene_file + ": cannot be escaped from its start: " + s.why);
    // dead_end_facts runs parallel to dead_ends: entry i tells what is held at the end of path i.
    for (std::size_t i = 0; i < s.dead_ends.size(); ++i) {
        std::string steps;
        for (const engine::PlannedStep& p : s.dead_ends[i])
            steps += (steps.empty() ? "" : ", ") + solver::describe(p);
        out.push_back(scene_file + ": dead end: no way out is left after " + steps +
                      " (holding: " + s.dead_end_facts[i] + ")");
    }
    // Reported even when a way out was found, since a search cut short cannot rule out further
    // dead ends.
    if (s.capped)
        out.push_back(scene_file + ": the search for dead ends stopped at " + std::to_string(s.states) +
                      " states");
    return out;
}

}  // namespace app
