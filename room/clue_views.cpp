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

// Tested in this order; slot images 7 and 8 test the first row only.
constexpr ClueRow kClues[] = {
    {"Height_Scroll_Icon", &Main_Script::Height_Scroll_Zoom_View, &Main_Script::Height_CLue_Viewed},
    {"Dot-Clue-Icon", &Main_Script::Dot_Clue_Zoom, &Main_Script::Dot_Clue_Viewed},
    {"Left-Right_Clue-Icon", &Main_Script::Left_Right_Clue_Zoom, &Main_Script::Left_Right_Clue_Viewed},
};
static_assert(std::size(kClues) == 3);

struct ViewSlot {
    engine::ImageWidget* Main_Script::*image;
    std::size_t rows;  // how many rows of kClues the slot image tests
};

constexpr ViewSlot kViewSlots[] = {
    {&Main_Script::slot_1, 3}, {&Main_Script::slot_2, 3}, {&Main_Script::slot_3, 3},
    {&Main_Script::slot_4, 3}, {&Main_Script::slot_5, 3}, {&Main_Script::slot_6, 3},
    {&Main_Script::slot_7, 1}, {&Main_Script::slot_8, 1},
};
static_assert(std::size(kViewSlots) == 8);

void viewClue(Main_Script& s, const ViewSlot& slot) {
    const std::string_view sprite = room::spriteOf(s.*slot.image);
    for (std::size_t i = 0; i < slot.rows; ++i) {
        const ClueRow& row = kClues[i];
        // Zoom_Window sets Zoom_Window_Call, so one tap opens at most one view.
        if (sprite != row.sprite || s.Zoom_Window_Call) continue;
        s.Zoom_Window();
        room::setActive(s.*row.view, true);
        s.*row.viewed = true;
    }
}

}  // namespace

void Main_Script::StaticView_Slot_1() { viewClue(*this, kViewSlots[0]); }
void Main_Script::StaticView_Slot_2() { viewClue(*this, kViewSlots[1]); }
void Main_Script::StaticView_Slot_3() { viewClue(*this, kViewSlots[2]); }
void Main_Script::StaticView_Slot_4() { viewClue(*this, kViewSlots[3]); }
void Main_Script::StaticView_Slot_5() { viewClue(*this, kViewSlots[4]); }
void Main_Script::StaticView_Slot_6() { viewClue(*this, kViewSlots[5]); }
void Main_Script::StaticView_Slot_7() { viewClue(*this, kViewSlots[6]); }
void Main_Script::StaticView_Slot_8() { viewClue(*this, kViewSlots[7]); }
