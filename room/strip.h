// The inventory strip's slot images, their frames and count labels in strip order, for the operations that
// walk them: slot image k is kSlotImages[k - 1].
#pragma once

#include <array>

#include "room/Main_Script.h"

namespace room {

inline constexpr std::array<engine::ImageWidget* Main_Script::*, 8> kSlotImages = {
    &Main_Script::slot_1, &Main_Script::slot_2, &Main_Script::slot_3, &Main_Script::slot_4,
    &Main_Script::slot_5, &Main_Script::slot_6, &Main_Script::slot_7, &Main_Script::slot_8};

// The slot images' frames, their home parents, in the same order.
inline constexpr std::array<engine::SceneObject* Main_Script::*, 8> kSlotFrames = {
    &Main_Script::slot_1_parent, &Main_Script::slot_2_parent, &Main_Script::slot_3_parent,
    &Main_Script::slot_4_parent, &Main_Script::slot_5_parent, &Main_Script::slot_6_parent,
    &Main_Script::slot_7_parent, &Main_Script::slot_8_parent};

// Slot images 7 and 8 have no count label.
inline constexpr std::array<engine::TextLabel* Main_Script::*, 6> kCountLabels = {
    &Main_Script::Sl__1_Count, &Main_Script::Sl__2_Count, &Main_Script::Sl__3_Count,
    &Main_Script::Sl__4_Count, &Main_Script::Sl__5_Count, &Main_Script::Sl__6_Count};

inline constexpr std::string_view kDiamondSprite = "Pink-Diamond_Icon";

}  // namespace room
