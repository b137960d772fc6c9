// What the game asks of a planner: the next steps towards the escape from the game as it
// stands, in terms a hint can put into words. The planner itself (solver/) works out the room
// from its components' own rules; the game reaches it only through this service
// (Engine::planner()), so no room or puzzle code depends on how it searches.
//
// Every name here is a scene object's name; the words a player reads come from the player-facing
// names the scene gives those objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Engine;

// The player's actions, as a hint tells them.
enum class StepKind {
    PickUp,  // press `thing` to take it into the strip
    Open,    // press `thing` to open the close-up `view`
    Read,    // press the strip's `item` (a clue) to read it
    Drop,    // drag the strip's `item` onto `thing` (a placeholder), `count` times
    Answer,  // give the puzzle `thing` its answer (swaps, dots, heights, presses)
    Check,   // press the check `thing`
    StepKind_COUNT
};

struct PlannedStep {
    StepKind kind = StepKind::PickUp;
    std::string wall;   // the wall (background object) where the step is taken
    std::string view;   // the close-up it is taken in; "" when on the wall itself or the strip
    std::string thing;  // the object acted on
    std::string item;   // the strip item used (Read, Drop); "" otherwise
    int count = 1;      // how many of `item` the step uses (two diamonds on one lid)
};

class Planner {
public:
    virtual ~Planner() = default;
    // Up to `max` steps of a shortest way out from `live` as it stands now (mid-drag, under an
    // advert or with a close-up open alike), the first step first; empty once escaped or when
    // no way out is left.
    virtual std::vector<PlannedStep> nextSteps(const Engine& live, std::size_t max) = 0;
    // Changes exactly when the player makes progress (an item taken or used, a clue read, a
    // lock opened), not when they only look around: hints start again from their first rung.
    virtual std::uint64_t progressKey(const Engine& live) = 0;
};

}  // namespace engine
