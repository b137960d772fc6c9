// The three clue scrolls the strip can open: the sprite a slot image shows, the view it opens
// in the zoom window and the flag that records it was seen. The zoom window's content is
// derived from these rows (room/navigation.cpp).
#pragma once

#include <string_view>

#include "room/Main_Script.h"

namespace room {

struct ClueRow {
    std::string_view sprite;
    engine::SceneObject* Main_Script::*view;
    bool Main_Script::*viewed;
};

// Tested in this order.
inline constexpr ClueRow kClues[] = {
    {"Height_Scroll_Icon", &Main_Script::Height_Scroll_Zoom_View, &Main_Script::Height_CLue_Viewed},
    {"Dot-Clue-Icon", &Main_Script::Dot_Clue_Zoom, &Main_Script::Dot_Clue_Viewed},
    {"Left-Right_Clue-Icon", &Main_Script::Left_Right_Clue_Zoom, &Main_Script::Left_Right_Clue_Viewed},
};

}  // namespace room
