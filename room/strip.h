// The inventory strip's one sprite with a rule of its own: the diamond, counted on a label.
// The slot images, frames and count labels are Main_Script's arrays (slot, slot_parent,
// Sl__Count).
#pragma once

#include <string_view>

namespace room {

inline constexpr std::string_view kDiamondSprite = "Pink-Diamond_Icon";

}  // namespace room
