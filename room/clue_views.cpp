// Opening a clue scroll from the strip: a tap on a slot image that shows one of the three
// clues opens its view in the zoom window and records that the clue has been seen.
#include "room/Main_Script.h"
#include "room/clues.h"
#include "room/handles.h"

namespace {

using room::ClueRow;
using room::kClues;

// Slot images 7 and 8, which cannot be used, test the first row only.
void viewClue(Main_Script& s, std::size_t k) {
    const std::string_view sprite = room::spriteOf(s.slot[k]);
    const std::size_t rows = k < Main_Script::kUsableSlots ? std::size(kClues) : 1;
    for (std::size_t i = 0; i < rows; ++i) {
        const ClueRow& row = kClues[i];
        // Zoom_Window sets Zoom_Window_Call, so one tap opens at most one view.
        if (sprite != row.sprite || s.Zoom_Window_Call) continue;
        s.Zoom_Window();
        room::setActive(s.*row.view, true);
        s.*row.viewed = true;
    }
}

}  // namespace

void Main_Script::StaticView_Slot(std::size_t index) { viewClue(*this, index); }
