// --check: every scene file given, or every scene of the build, checked with its assets (each
// sprite drawn small by the build's rasteriser, where it has one).
#include <iostream>

#include "app/backends.h"
#include "app/kinds.h"
#include "app/run.h"
#include "app/settings.h"
#include "app/solve.h"
#include "platform/log.h"
#include "platform/scene_check.h"

namespace app {

int checkScenes(const std::vector<std::string>& files, const std::string& settings_path,
                const CheckDepth& depth) {
    std::string error;
    auto settings = loadSettings(settings_path, error);
    std::vector<std::string> paths = files;
    int faults = 0;
    if (paths.empty()) {
        if (!settings) {
            engine::printLine(std::cerr, error);
            return 2;
        }
        paths = settings->scenes;
    }
    const engine::SpriteCheck sprite_check = spriteCheck();
    for (const std::string& f : registry().selfCheck()) {
        engine::printLine(std::cerr, f);
        ++faults;
    }
    for (const std::string& path : paths) {
        const engine::SceneCheck c =
            engine::checkSceneFile(path, registry(), settings ? settings->assets : "", sprite_check);
        std::vector<std::string> lines = c.faults;
        // A sound room also proves that it can be escaped from its start; the build's check,
        // before it ships, also that no state it can reach is a dead end.
        if (depth.prove_escape && c.faults.empty() && c.loaded && settings)
            for (const std::string& l : escapeFaults(*settings, path, files.empty())) lines.push_back(l);
        for (const auto& l : lines) engine::printLine(std::cerr, l);
        faults += static_cast<int>(lines.size());
        // "ok" only for a file with no fault at all, missing assets included.
        if (lines.empty() && c.loaded) engine::printLine(std::cout, path + ": ok");
    }
    return faults == 0 ? 0 : 2;
}

}  // namespace app
