// Runs the game as the command line asks: a window, a headless run, a script or a check.
#pragma once

#include <string>
#include <vector>

namespace app {

// Returns the process's exit status.
int run(const std::vector<std::string>& args);

// Checks scene files (all of the build when `files` is empty); prints one line per fault.
// Returns 0 when every file is sound, 2 otherwise.
// What --check does beyond loading each scene with its assets.
struct CheckDepth {
    // Prove each room escapable from its start (a fraction of a second per room) and, when the
    // build's own scenes are checked (no file given), search every state it can reach for dead
    // ends (seconds). The scene fuzzer turns it off: it looks for faults in reading and
    // checking a file, and a search per input would leave it no time for inputs.
    bool prove_escape = true;
};

int checkScenes(const std::vector<std::string>& files, const std::string& settings_path,
                const CheckDepth& depth = {});

}  // namespace app
