// The room controller's steps for the solver (platform/steps.h), each part written beside the
// table it comes from: the walls and close-ups (navigation.cpp), the pickups (pickups.cpp), the
// clues read from the strip (clue_views.cpp), the drops (drag_drop.cpp), the locks checked by
// the room controller (puzzles/) and the escape (escape.cpp). roomSteps asks them all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/steps.h"

class Main_Script;
namespace engine {
class Component;
class ImageWidget;
class SceneObject;
}  // namespace engine

namespace room {

void roomSteps(const Main_Script& s, engine::StepBook& book);

void placeSteps(const Main_Script& s, engine::StepBook& book);
void pickupSteps(const Main_Script& s, engine::StepBook& book);
void clueSteps(const Main_Script& s, engine::StepBook& book);
void dropSteps(const Main_Script& s, engine::StepBook& book);
void escapeSteps(const Main_Script& s, engine::StepBook& book);
void dotSteps(const Main_Script& s, engine::StepBook& book);
void heightSteps(const Main_Script& s, engine::StepBook& book);
void eyeSteps(const Main_Script& s, engine::StepBook& book);
void itemLockSteps(const Main_Script& s, engine::StepBook& book);

// The facts the steps speak in.
std::string held(const engine::Component* icon);
std::string shows(const engine::SceneObject* o);
// "Main_Script.NAME" for one of Main_Script's flags, by its schema name.
std::string flagFact(bool Main_Script::*flag);
// The icon of the pickup whose strip sprite is `sprite`, or null.
const engine::ImageWidget* iconWithSprite(const Main_Script& s, std::string_view sprite);
// The line that presses the button whose click runs Main_Script.op ("click NAME"), or "" when
// the scene has none; `thing` gets its name.
std::string pressLine(const engine::StepBook& book, std::string_view op, std::string* thing = nullptr);

// A lock set by an answer and tried by a check (the dots, the heights): `answer` (its kind,
// thing, lines and reach filled in; `set` when the lock already stands at it) is offered once
// the lock's clue, `clue`, is read, and gives "entered THING"; the check, the button that runs
// Main_Script.check_op, needs that and the clue, and gives `opens`.
void answerAndCheck(const Main_Script& s, engine::StepBook& book, engine::StepOffer answer, bool set,
                    bool Main_Script::*clue, std::string_view check_op, std::vector<std::string> opens);

}  // namespace room
