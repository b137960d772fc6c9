// The barrel and the sword stencil: each check passes once its items are all placed (the
// drops set the flags), opens its container and marks the next item with a glow; a check
// before then shakes the close-up and flashes its check button.
#include "room/Main_Script.h"
#include "room/feedback.h"
#include "room/handles.h"
#include "room/locks.h"
#include "room/steps.h"

void Main_Script::Barrel_Open_Check() {
    if (!(Diamond_1_Placed && Diamond_2_Placed)) {
        room::wrongCheck(*this, Diamonmd_Stenzil_View, "Barrel_Open_Check");
        return room::play(Wrong__Audio);
    }
    room::openLock(*this, {.reward = Sword_Piece_2, .shut = Barrel_Close, .open = Barrel_Open});
}

void Main_Script::Sword_Stenzil_Puzzle_Check() {
    if (!(Sword_1_Placed && Sword_2_Placed && Sword_3_Placed)) {
        room::wrongCheck(*this, Sword_Stenzil_Group, "Sword_Stenzil_Puzzle_Check");
        return room::play(Wrong__Audio);
    }
    // The trunk's button goes before the view closes, its lid after.
    room::setActive(Trunk_Button, false);
    room::openLock(*this, {.reward = Dot_Scroll, .shut = Trunk_Lid});
}

namespace {

void checkOffers(std::string_view op, std::vector<engine::StepNeed> needs, std::vector<std::string> gives,
                 engine::StepBook& book) {
    for (engine::SceneObject* button : book.pressed("Main_Script", op)) {
        engine::StepOffer check;
        check.step.kind = engine::StepKind::Check;
        check.step.thing = button->name();
        check.lines = {"click " + button->name()};
        check.needs = needs;
        check.gives = gives;
        book.offers.push_back(std::move(check));
    }
}

}  // namespace

// Each check, while its container is shut, with the placements it needs.
void room::itemLockSteps(const Main_Script& s, engine::StepBook& book) {
    if (s.Barrel_Close && s.Barrel_Close->active())
        checkOffers("Barrel_Open_Check",
                    {{room::flagFact(&Main_Script::Diamond_1_Placed), s.Diamond_1_Placed},
                     {room::flagFact(&Main_Script::Diamond_2_Placed), s.Diamond_2_Placed}},
                    {room::shows(s.Barrel_Open), room::shows(s.Sword_Piece_2)}, book);
    if (s.Trunk_Lid && s.Trunk_Lid->active())
        checkOffers("Sword_Stenzil_Puzzle_Check",
                    {{room::flagFact(&Main_Script::Sword_1_Placed), s.Sword_1_Placed},
                     {room::flagFact(&Main_Script::Sword_2_Placed), s.Sword_2_Placed},
                     {room::flagFact(&Main_Script::Sword_3_Placed), s.Sword_3_Placed}},
                    {room::shows(s.Dot_Scroll)}, book);
}
