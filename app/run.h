// Runs the game as the command line asks: a window, a headless run, a script or a check.
#pragma once

#include <string>
#include <vector>

namespace app {

// Returns the process's exit status.
int run(const std::vector<std::string>& args);

// Checks scene files (all of the build when `files` is empty); prints one line per fault.
// Returns 0 when every file is sound, 2 otherwise.
int checkScenes(const std::vector<std::string>& files, const std::string& settings_path);

}  // namespace app
