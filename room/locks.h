// What every lock of the room does as it opens, written once: the close-up it was solved in
// shuts, the magic sound plays, a glow marks the item it gives, the clue it used leaves the
// strip (which is refreshed at once), and its container shows open.
#pragma once

#include "room/Main_Script.h"
#include "room/handles.h"

namespace room {

struct LockOpening {
    engine::SceneObject* reward = nullptr;     // where the glow goes; none for no glow
    engine::ImageWidget* used_clue = nullptr;  // leaves the strip; none when it keeps its clue
    engine::SceneObject* shut = nullptr;       // hidden
    engine::SceneObject* open = nullptr;       // shown
    bool closes_view = true;                   // false for a lock solved outside the zoom window
};

inline void openLock(Main_Script& s, const LockOpening& o) {
    if (o.closes_view) s.Zoom_Window_Exit();
    play(s.Magic_Audio);
    spawnAt(s, s.Pickup_Glow, o.reward);
    setActive(o.shut, false);
    setActive(o.open, true);
    if (!o.used_clue) return;
    removeFirst(s.Slots, o.used_clue);
    s.add_Sprite();
}

}  // namespace room
