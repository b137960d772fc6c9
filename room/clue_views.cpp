// Opening a clue scroll from the strip: a tap on a slot image that shows one of the three
// clues opens its view in the zoom window and records that the clue has been seen.
#include <string_view>

#include "room/Main_Script.h"
#include "room/handles.h"

namespace {

struct ClueRow {
    std::string_view sprite;
    engine::SceneObject* Main_Script::*view;
    bool Main_Script::*viewed;
};

// Tested in this order.
constexpr ClueRow kClues[] = {
    {"Height_Scroll_Icon", &Main_Script::Height_Scroll_Zoom_View, &Main_Script::Height_CLue_Viewed},
    {"Dot-Clue-Icon", &Main_Script::Dot_Clue_Zoom, &Main_Script::Dot_Clue_Viewed},
    {"Left-Right_Clue-Icon", &Main_Script::Left_Right_Clue_Zoom, &Main_Script::Left_Right_Clue_Viewed},
};
static_assert(std::size(kClues) == 3);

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
