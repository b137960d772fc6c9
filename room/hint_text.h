// The words of a hint: three rungs for the next step of a way out, composed from the
// player-facing names of the objects the step names (room/player_name.h) and one row of
// phrasings per kind of step. No sentence is written for a particular step, so the hints
// follow the room when its author changes it.
//
//   where  the wall, and the close-up or thing on it, where the step is taken:
//          "The fourth wall: the barrel's lid, up close"
//   what   what the step does there: "Two pink diamonds fit the barrel's lid"
//   how    the action itself, with the check that follows it in the same place:
//          "Drag a pink diamond onto each recess, then press the lid's green button"
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/planner.h"

namespace room {

enum class HintRung { Where, What, How, HintRung_COUNT };

// The player-facing name of a scene object, in the singular or the plural.
using NameOf = std::function<std::string(std::string_view object, bool plural)>;

// The text of `rung` for the first of `steps`, the steps of a way out in order (the "how" may
// go on to the next when it is the check that the first prepares); "" when there are none.
std::string hintText(HintRung rung, std::span<const engine::PlannedStep> steps, const NameOf& name_of);

}  // namespace room
