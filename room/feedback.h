// The room's visible answers to a wrong try, on top of its sound: a lock checked with the
// wrong answer shakes its close-up and flashes its check button red, and one refused only
// because its clue is unread says so; an item let go where it
// is not used slides back into its slot rather than jumping there.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace engine {
class SceneObject;
}
class Main_Script;

namespace room {

// `view` is the close-up that shakes; the flashing button is the one in it whose click runs
// Main_Script's `check` operation, so the scene alone says which button that is.
void wrongCheck(const Main_Script& s, engine::SceneObject* view, std::string_view check);
// A shake of one object and a red flash on another (the eye lock: its eyes, the button).
void wrongPress(const Main_Script& s, engine::SceneObject* shaken, engine::SceneObject* flashed);
// A lock set right whose clue has not been seen yet: the toast says so ("Read its clue first"),
// on top of the wrong cue the refusal shows.
void clueFirst(const Main_Script& s);
// `item` is back at its home; `dropped_at` is the world point where it was let go. A release
// where the press began (a tap, or a drag that a window ended) is no try and shows nothing.
void refusedDrop(const Main_Script& s, engine::SceneObject* item, engine::Vec2 dropped_at);

}  // namespace room
