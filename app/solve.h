// --solve, and the solver's headless games for --check and the hints' planner.
#pragma once

#include <memory>
#include <string>

#include "app/settings.h"
#include "solver/planner.h"
#include "solver/solver.h"

namespace app {

// A fresh headless game of one scene, built as a headless --script run builds it (the
// settings' adverts closing on their own), its log kept silent. The scene file is read once.
std::unique_ptr<solver::Sandbox> sandboxFor(const Settings& settings, const std::string& scene_file,
                                            const std::string& scene_line, float fps);

// The planner of a run: its plans are made on such games. `settings` must outlive it.
std::unique_ptr<solver::RoomPlanner> plannerFor(const Settings& settings, float fps);

// `escape-room --solve [--scene N|FILE]`: the walkthrough from the scene's start to the escape
// on standard output (0), or one line that says what cannot be reached and why (2).
int solveScene(const std::string& scene, const std::string& settings_path, float fps);

// --check's escape proof of one scene file: none when it has no steps at all (not a room) or it
// can be escaped from its start (and, with `dead_ends`, has no reachable state from which the
// escape can no longer be reached); else its fault lines.
std::vector<std::string> escapeFaults(const Settings& settings, const std::string& scene_file,
                                      bool dead_ends);

}  // namespace app
