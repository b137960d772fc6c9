// The barrel and the sword stencil: each check passes once its items are all placed (the
// drops set the flags), opens its container and marks the next item with a glow; a check
// before then shakes the close-up and flashes its check button.
#include "room/Main_Script.h"
#include "room/feedback.h"
#include "room/handles.h"
#include "room/locks.h"

void Main_Script::Barrel_Open_Check() {
    if (!(Diamond_1_Placed && Diamond_2_Placed)) {
        room::wrongCheck(*this, Diamonmd_Stenzil_View, "Barrel_Open_Check");
        return room::play(Wrong__Audio);
    }
    room::openLock(*this, {.reward = Sword_Piece_2, .shut = Barrel_Close, .open = Barrel_Open});
}

void Main_Script::Sword_Stenzil_Puzzle_Check() {
    if (!(Sword_1_Placed && Sword_2_Placed && Sword_3_Placed)) {
        room::wrongCheck(*this, Sword_Stenzil_Group, "Sword_Stenzil_Puzzle_Check");
        return room::play(Wrong__Audio);
    }
    // The trunk's button goes before the view closes, its lid after.
    room::setActive(Trunk_Button, false);
    room::openLock(*this, {.reward = Dot_Scroll, .shut = Trunk_Lid});
}
