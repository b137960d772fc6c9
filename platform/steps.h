// What a component kind tells the solver (solver/) about the room as it stands: the steps a
// player can take with it now, the facts that make them work, and, for the room controller,
// the walls and close-ups where steps are taken. A kind gives it through the optional provider
// on its schema (SchemaOf::steps), written beside the kind's own rules and tables, so the
// solver knows no room or puzzle by name and a puzzle's answer comes from that puzzle's code.
//
// Facts are short texts that name scene objects and fields ("held Key_Icon",
// "Main_Script.Dot_Clue_Viewed", "solved Butterfly_Puzzle"): a step needs some, gives others,
// and the solver reads them to say why a room cannot be escaped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/planner.h"

namespace engine {

class Component;
class Scene;
class SceneObject;

struct StepNeed {
    std::string fact;
    bool holds = false;
};

struct StepOffer {
    // What a hint says of it. `wall` and `view` are the solver's: it finds them from where
    // `reach` (or `thing`) stands in the scene.
    PlannedStep step;
    // Walkthrough lines that take the step once its wall or close-up is in sight.
    std::vector<std::string> lines;
    // Objects the lines press or drop onto: the step is tried only while they can be reached
    // (empty: `step.thing`; none for a step taken in the strip, see `in_strip`).
    std::vector<std::string> reach;
    bool in_strip = false;           // taken on the strip with no close-up open (reading a clue)
    std::vector<StepNeed> needs;     // tried only when every one holds
    std::vector<std::string> gives;  // what it makes hold when it works, as far as its kind can tell
    bool escapes = false;            // the step that ends the room
    // It only adds: taking it now can shut no way out (an item taken while the strip has room
    // for it to be used, a clue read), so the solver takes it at once rather than branching.
    bool only_adds = false;
};

// A wall or a close-up: the object that stands for it, the operation (KIND.op) that brings it
// into sight, and what that operation shows besides (placeholders that only show with it).
struct StepPlace {
    std::string object;
    std::string op;
    std::vector<std::string> shows;
};

struct StepBook {
    std::vector<StepOffer> offers;
    std::vector<StepPlace> walls;  // the room controller's
    std::vector<StepPlace> views;
    std::vector<std::string> close_lines;  // close an open close-up
    bool view_open = false;
    // Progress that holds now (items held, clues read, locks open): what a hint's rung resets
    // on. A multiset of texts; order does not matter.
    std::vector<std::string> facts;
    // A half-entered answer (counters, pressed dots, slider values): part of the room's state
    // for the search, not progress.
    std::vector<std::int64_t> entry;
    bool escaped = false;
    // After the escape: lines that prove it at once, and the object that shows once the
    // ending has played out (then `expect active OBJECT yes`).
    std::vector<std::string> escaped_lines;
    std::string ending;

    // The objects whose button runs KIND.op on a click, in the scene's order, from the index
    // stepsOf made of the scene's buttons (empty for a book made by hand).
    std::vector<SceneObject*> pressed(std::string_view kind, std::string_view op) const;
    std::shared_ptr<const std::unordered_map<std::string, std::vector<SceneObject*>>> presses;
};

// Every component of the scene whose kind has a provider, asked in the scene's order.
StepBook stepsOf(Scene& scene);

// Name of an object for a walkthrough line; "" for none.
std::string nameOf(const SceneObject* o);
std::string nameOf(const Component* c);

}  // namespace engine
