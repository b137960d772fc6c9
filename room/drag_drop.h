// Using an item by the drop rules without a drag: tap to use lets go of a slot image's item at
// a point as a drop there would, and asks which items have a use at all. The rules themselves
// live in drag_drop.cpp, the one home of what a drop does.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace engine {
class SceneObject;
}
class Main_Script;

namespace room {

// True when a drop rule names the sprite: an item that can be used somewhere in the room.
bool hasDropRule(std::string_view sprite);

// Uses the item shown by slot image `slot` (1 to Main_Script::kUsableSlots) at world point `at` exactly as a
// drop released there: the same rule, the same effects, the same way home on a miss. True
// when the item was used (a diamond set in a recess counts).
bool useSlotAt(Main_Script& s, int slot, engine::Vec2 at);

// The placeholder on which slot image `slot`'s item would be used if let go at world point
// `at` now, or null: exactly the drop's own test.
engine::SceneObject* dropTargetAt(const Main_Script& s, int slot, engine::Vec2 at);
// The player's aid while an item is aimed (dragged, or raised for tap to use with the pointer
// moving): the target a release at `at` would use it on is drawn highlighted, and nothing else
// (platform/cues.h, LookKind::DropTarget); stopAiming shows none.
void aimAt(Main_Script& s, int slot, engine::Vec2 at);
void stopAiming(Main_Script& s);

}  // namespace room
