// The inventory strip: `Slots` shown in the eight slot images. The strip is not redrawn when
// the list changes; the fixed-step refresh copies sprites in and the frame loop's clearing
// step blanks the slot image just past the end, which together close any gap.
#include <charconv>

#include "room/Main_Script.h"
#include "room/handles.h"
#include "room/strip.h"

using room::kCountLabels;
using room::kSlotImages;

void Main_Script::FixedUpdate() { add_Sprite(); }

void Main_Script::add_Sprite() {
    for (std::size_t k = 0; k < kSlotImages.size(); ++k) {
        if (Slots.size() <= k) return;
        const engine::ImageWidget* entry = Slots[k];
        engine::ImageWidget* slot = this->*kSlotImages[k];
        // An icon without a sprite leaves its slot image showing what it showed before.
        if (!room::hasSprite(entry) || !slot) continue;
        slot->sprite = entry->sprite;
        slot->colour = engine::Colour::white();
    }
}

void Main_Script::remove_Sprite() {
    const std::size_t n = Slots.size();
    if (n >= kSlotImages.size()) return;
    if (engine::ImageWidget* slot = this->*kSlotImages[n]) {
        slot->colour = engine::Colour::clear();
        slot->sprite.clear();
    }
}

void Main_Script::Null_Check() {
    // Every refresh gives the same result, so one is enough when any slot image is empty.
    for (auto image : kSlotImages)
        if (engine::ImageWidget* slot = this->*image; slot && slot->sprite.empty()) {
            add_Sprite();
            return;
        }
}

void Main_Script::Clear_Count() {
    for (std::size_t k = 0; k < kCountLabels.size(); ++k) {
        const engine::ImageWidget* slot = this->*kSlotImages[k];
        if (engine::TextLabel* label = this->*kCountLabels[k]; slot && label && slot->sprite.empty())
            label->text.clear();
    }
}

void Main_Script::pickup(engine::ImageWidget* item) {
    if (!item) return;
    Slots.push_back(item);
    room::setActive(item, false);
}

void Main_Script::countLabels() {
    if (!room::contains(Slots, Pink_Diamond_Icon)) return;
    std::size_t at = kCountLabels.size();
    for (std::size_t k = 0; k < kCountLabels.size() && at == kCountLabels.size(); ++k)
        if (room::spriteOf(this->*kSlotImages[k]) == room::kDiamondSprite) at = k;
    if (at == kCountLabels.size()) {
        // The icon sits in slot image 7 or 8, or the refresh has not copied it yet.
        for (auto label : kCountLabels)
            if (engine::TextLabel* l = this->*label) l->text.clear();
        return;
    }
    for (std::size_t k = 0; k < kCountLabels.size(); ++k) {
        engine::TextLabel* label = this->*kCountLabels[k];
        if (!label) continue;
        if (k == at) {
            char digits[12];
            const auto end = std::to_chars(digits, digits + sizeof digits, Diamond_Count).ptr;
            label->text.assign(digits, end);  // short text: no allocation in the frame
        }
        room::setActive(label, k == at);
    }
}
