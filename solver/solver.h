// The solver: a search over the steps the room's components offer (platform/steps.h), each
// tried on the real game, headless, through the walkthrough runner, so that the script it
// prints is exactly what it proved.
//
// A state of the search is the room after a path of steps from the scene's start; it is
// restored by starting the scene afresh and replaying the path. States are told apart by the
// progress facts, the half-entered answers and which offered steps can be taken, never by the
// wall or close-up in sight. Steps their components mark as only adding (taking what shows while
// the strip has room to use it, reading a clue, a clue's close-up) are taken at once whenever
// they can be, before the search branches: none of them can shut a way out. A wait is a step
// too (the key falls by an animation): it lasts until some step's chance changes, or is dropped.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/planner.h"

namespace engine {
class Engine;
}

namespace solver {

// A fresh game at the start of the scene being solved, each time it is asked for: built as
// a headless run builds it (its services, its adverts), silent.
class Sandbox {
public:
    virtual ~Sandbox() = default;
    // The engine with the scene just started; null when the scene does not load.
    virtual engine::Engine* restart() = 0;
    virtual float fps() const { return 60.0f; }
    // Another sandbox of the same scene that shares nothing mutable with this one, so that
    // the two can play on different threads; null when it cannot be had (one game at a time).
    virtual std::unique_ptr<Sandbox> another() const { return nullptr; }
    // The scene as a walkthrough's `# scene:` line names it.
    virtual std::string sceneLine() const = 0;
};

// One step of a way out: what a hint says of it and the lines that take it from where the
// step before left the game (going to its wall or close-up first).
struct SolvedStep {
    engine::PlannedStep planned;
    std::vector<std::string> lines;
    std::vector<std::string> facts;  // the progress facts once it has been taken (sorted)
    bool wait = false;               // a wait, not a player's step
};

struct SolveLimits {
    std::size_t max_states = 4000;
    // Go on past the first way out through every reachable state, to find dead ends.
    bool exhaustive = false;
};

struct Solution {
    bool escaped = false;
    bool loaded = true;  // false: the scene did not start
    std::vector<SolvedStep> steps;
    std::vector<std::string> start_facts;  // the progress facts at the scene's start (sorted)
    std::vector<std::string> ending;       // the lines after the last step (expectations, the wait)
    std::string why;                       // when not escaped: what cannot be reached and why
    std::size_t states = 0;                // states the search reached
    std::size_t replays = 0;               // times the game was restarted
    bool capped = false;                   // stopped at max_states
    // With `exhaustive`: reached states from which no way out is left, each as the steps to it.
    std::vector<std::vector<engine::PlannedStep>> dead_ends;
    std::vector<std::string> dead_end_facts;  // each dead end's progress, one line each
};

Solution solve(Sandbox& sandbox, const SolveLimits& limits = {});

// The walkthrough script of a solution, in the runner's own format.
std::string scriptOf(const Solution& s, const std::string& scene_line, const std::string& title);

// A step in a few words ("dropping Key_Icon on Door_Ph"), for the solver's messages.
std::string describe(const engine::PlannedStep& s);

// The progress facts of the game as it stands (sorted), as SolvedStep::facts holds them.
std::vector<std::string> progressFacts(const engine::Engine& live);
// True once the room's components say it has been escaped.
bool escapedNow(const engine::Engine& live);
// The progress fact that says `step` can be taken now (its needs hold and its place can be
// reached), among a state's facts beside the book's own.
std::string canFact(const engine::PlannedStep& step);

}  // namespace solver
