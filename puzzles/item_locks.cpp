// The barrel and the sword stencil: each check passes once its items are all placed (the
// drops set the flags), opens its container and marks the next item with a glow; a check
// before then shakes the close-up and flashes its check button.
#include "room/Main_Script.h"
#include "room/feedback.h"
#include "room/handles.h"

void Main_Script::Barrel_Open_Check() {
    if (!(Diamond_1_Placed && Diamond_2_Placed)) {
        room::wrongCheck(*this, Diamonmd_Stenzil_View, "Barrel_Open_Check");
        return room::play(Wrong__Audio);
    }
    room::play(Magic_Audio);
    room::spawnAt(*this, Pickup_Glow, Sword_Piece_2);
    Zoom_Window_Exit();
    room::setActive(Barrel_Close, false);
    room::setActive(Barrel_Open, true);
}

void Main_Script::Sword_Stenzil_Puzzle_Check() {
    if (!(Sword_1_Placed && Sword_2_Placed && Sword_3_Placed)) {
        room::wrongCheck(*this, Sword_Stenzil_Group, "Sword_Stenzil_Puzzle_Check");
        return room::play(Wrong__Audio);
    }
    room::play(Magic_Audio);
    room::spawnAt(*this, Pickup_Glow, Dot_Scroll);
    // The trunk's button goes before the view closes, its lid after.
    room::setActive(Trunk_Button, false);
    Zoom_Window_Exit();
    room::setActive(Trunk_Lid, false);
}
