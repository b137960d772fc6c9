// The height slider lock: all five sliders at their heights, compared exactly, with the
// height clue seen, opens the potion chest; anything else plays the wrong sound and shakes the
// lock.
#include <array>

#include "room/Main_Script.h"
#include "room/feedback.h"
#include "room/handles.h"
#include "room/locks.h"

namespace {

// The heights of Height_1 ... Height_5, in order.
constexpr std::array<float, 5> kHeights = {3.0f, 5.0f, 2.0f, 3.0f, 4.0f};
static_assert(kHeights.size() == std::tuple_size_v<decltype(Main_Script::Height)>);

}  // namespace

void Main_Script::Height_Puzzle_Check() {
    bool heights = true;
    for (std::size_t i = 0; i < kHeights.size(); ++i)
        heights = heights && Height[i] && Height[i]->value == kHeights[i];
    if (heights && Height_CLue_Viewed)
        return room::openLock(*this, {.reward = Portion, .used_clue = Height_Scroll_Icon,
                                      .shut = PortioN_Chest_Close, .open = Portion_Chest_Open});
    room::play(Wrong__Audio);
    room::wrongCheck(*this, Height_Puzzle_Group, "Height_Puzzle_Check");
    if (heights) room::clueFirst(*this);
}
