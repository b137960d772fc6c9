// The inventory strip: `Slots` shown in the eight slot images. The strip is not redrawn when
// the list changes; the fixed-step refresh copies sprites in and the frame loop's clearing
// step blanks the slot image just past the end, which together close any gap.
#include <charconv>

#include "room/Main_Script.h"
#include "room/handles.h"
#include "room/strip.h"

void Main_Script::FixedUpdate() { add_Sprite(); }

void Main_Script::add_Sprite() {
    for (std::size_t k = 0; k < slot.size(); ++k) {
        if (Slots.size() <= k) return;
        const engine::ImageWidget* entry = Slots[k];
        engine::ImageWidget* image = slot[k];
        // An icon without a sprite leaves its slot image showing what it showed before.
        if (!room::hasSprite(entry) || !image) continue;
        image->sprite = entry->sprite;
        image->colour = engine::Colour::white();
    }
}

void Main_Script::remove_Sprite() {
    const std::size_t n = Slots.size();
    if (n >= slot.size()) return;
    if (engine::ImageWidget* image = slot[n]) {
        image->colour = engine::Colour::clear();
        image->sprite.clear();
    }
}

void Main_Script::Null_Check() {
    // Every refresh gives the same result, so one is enough when any slot image is empty.
    for (const engine::ImageWidget* image : slot)
        if (image && image->sprite.empty()) {
            add_Sprite();
            return;
        }
}

void Main_Script::Clear_Count() {
    for (std::size_t k = 0; k < Sl__Count.size(); ++k) {
        if (engine::TextLabel* label = Sl__Count[k]; slot[k] && label && slot[k]->sprite.empty())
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
    std::size_t at = Sl__Count.size();
    for (std::size_t k = 0; k < Sl__Count.size() && at == Sl__Count.size(); ++k)
        if (room::spriteOf(slot[k]) == room::kDiamondSprite) at = k;
    if (at == Sl__Count.size()) {
        // The icon sits in slot image 7 or 8, or the refresh has not copied it yet.
        for (engine::TextLabel* label : Sl__Count)
            if (label) label->text.clear();
        return;
    }
    for (std::size_t k = 0; k < Sl__Count.size(); ++k) {
        engine::TextLabel* label = Sl__Count[k];
        if (!label) continue;
        if (k == at) {
            char digits[12];
            const auto end = std::to_chars(digits, digits + sizeof digits, Diamond_Count).ptr;
            label->text.assign(digits, end);  // short text: no allocation in the frame
        }
        room::setActive(label, k == at);
    }
}
