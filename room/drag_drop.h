// Using an item by the drop rules without a drag: tap to use lets go of a slot image's item at
// a point as a drop there would, and asks which items have a use at all. The rules themselves
// live in drag_drop.cpp, the one home of what a drop does.
#pragma once

#include <string_view>

#include "platform/types.h"

class Main_Script;

namespace room {

// True when a drop rule names the sprite: an item that can be used somewhere in the room.
bool hasDropRule(std::string_view sprite);

// Uses the item shown by slot image `slot` (1 to Main_Script::kUsableSlots) at world point `at` exactly as a
// drop released there: the same rule, the same effects, the same way home on a miss. True
// when the item was used (a diamond set in a recess counts).
bool useSlotAt(Main_Script& s, int slot, engine::Vec2 at);

}  // namespace room
