// The height slider lock: all five sliders at their heights, compared exactly, with the
// height clue seen, opens the potion chest; anything else plays the wrong sound and shakes the
// lock.
#include <array>

#include "room/Main_Script.h"
#include "room/feedback.h"
#include "room/handles.h"

namespace {

struct Height {
    engine::SliderWidget* Main_Script::*slider;
    float value;
};

constexpr std::array<Height, 5> kHeights = {{
    {&Main_Script::Height_1, 3.0f},
    {&Main_Script::Height_2, 5.0f},
    {&Main_Script::Height_3, 2.0f},
    {&Main_Script::Height_4, 3.0f},
    {&Main_Script::Height_5, 4.0f},
}};

}  // namespace

void Main_Script::Height_Puzzle_Check() {
    bool heights = true;
    for (const Height& h : kHeights) {
        const engine::SliderWidget* slider = this->*h.slider;
        heights = heights && slider && slider->value == h.value;
    }
    if (heights && Height_CLue_Viewed) {
        Zoom_Window_Exit();
        room::play(Magic_Audio);
        room::spawnAt(*this, Pickup_Glow, Portion);
        room::removeFirst(Slots, Height_Scroll_Icon);
        room::setActive(PortioN_Chest_Close, false);
        room::setActive(Portion_Chest_Open, true);
        add_Sprite();
        return;
    }
    room::play(Wrong__Audio);
    room::wrongCheck(*this, Height_Puzzle_Group, "Height_Puzzle_Check");
}
