// The planner that hints ask (platform/planner.h): a way out planned once per scene from its
// start (solver.h), then read against the live game at every question.
//
// Each plan step keeps the progress facts it leaves behind; a step counts as done in the live
// game when what it added still holds there, or was used up by a later step that counts as
// done. The next steps are the plan's first steps not done, whatever order the player took
// the others in. The first question on a scene pays for the planning (the solver's time); every
// later one only reads the live game's facts.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/planner.h"
#include "solver/solver.h"

namespace solver {

class RoomPlanner final : public engine::Planner {
public:
    // A fresh headless game of the scene file, for the planning.
    using MakeSandbox = std::function<std::unique_ptr<Sandbox>(const std::string& scene_file)>;
    explicit RoomPlanner(MakeSandbox make) : _make(std::move(make)) {}

    std::vector<engine::PlannedStep> nextSteps(const engine::Engine& live, std::size_t max) override;
    std::uint64_t progressKey(const engine::Engine& live) override;

    // The plan of a scene file, made on first use.
    const Solution& planFor(const std::string& scene_file);

private:
    MakeSandbox _make;
    std::map<std::string, Solution> _plans;
};

// Which steps of `plan` the facts `live` (sorted) show done.
std::vector<bool> doneSteps(const Solution& plan, const std::vector<std::string>& live);

}  // namespace solver
