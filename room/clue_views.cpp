// Opening a clue scroll from the strip: a tap on a slot image that shows one of the three
// clues opens its view in the zoom window and records that the clue has been seen.
#include "room/Main_Script.h"
#include "room/clues.h"
#include "room/handles.h"
#include "room/steps.h"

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

// A clue not yet read: a tap on the slot image that shows it reads it, once it is in the strip.
void room::clueSteps(const Main_Script& s, engine::StepBook& book) {
    for (const ClueRow& row : kClues) {
        if (s.*row.viewed) continue;
        const engine::ImageWidget* icon = room::iconWithSprite(s, row.sprite);
        if (!icon) continue;
        engine::StepOffer o;
        o.step.kind = engine::StepKind::Read;
        o.step.thing = engine::nameOf(s.*row.view);
        o.step.item = engine::nameOf(icon);
        o.in_strip = true;
        o.needs = {{held(icon), room::contains(s.Slots, icon)}};
        o.gives = {room::flagFact(row.viewed)};
        o.only_adds = true;
        // Slot images 7 and 8 open the first clue only (viewClue).
        const std::size_t slots = &row == &kClues[0] ? s.slot.size() : Main_Script::kUsableSlots;
        for (std::size_t k = 0; k < slots && o.lines.empty(); ++k)
            if (room::spriteOf(s.slot[k]) == row.sprite) o.lines = {"click " + engine::nameOf(s.slot[k])};
        o.needs.push_back({"in a slot image that opens it " + o.step.item, !o.lines.empty()});
        book.offers.push_back(std::move(o));
    }
}
