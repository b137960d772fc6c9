// The six-symbol swap puzzle's row and schema; the logic is swap_puzzle.h's.
#include "puzzles/Roman_Puzzle_Manager.h"

#include <array>

#include "puzzles/swap_puzzle.h"
#include "room/Main_Script.h"
#include "room/handles.h"

namespace {

using M = Roman_Puzzle_Manager;

// Pointers to members, not to buttons, so the table is a compile-time constant that fits whichever
// manager it is applied to. Fewer than six entries would still compile, leaving null member
// pointers at the end.
constexpr std::array<engine::ButtonWidget* M::*, 6> kPieces = {
    &M::Symbol_1, &M::Symbol_2, &M::Symbol_3, &M::Symbol_4, &M::Symbol_5, &M::Symbol_6};

void openRomanChest(Main_Script& s) {
    room::setActive(s.Roman_Chest_Open, true);
    room::setActive(s.Roman_Chest_Close, false);
    s.Diamond_2_Glow();
}

// The clue is given as a pointer to the flag, not its value, so a clue seen later in play can
// still count.
constexpr swap_puzzle::Row<M> kPuzzle{kPieces, &Main_Script::Alukku_Clue_Reveal, openRomanChest};

}  // namespace

const engine::Schema& Roman_Puzzle_Manager::schemaTable() {
    static const engine::Schema s = swap_puzzle::schema<M>("Roman_Puzzle_Manager", kPuzzle);
    return s;
}

// Sets the flag outright, whatever it held before.
void Roman_Puzzle_Manager::Start() { isClickable = true; }
void Roman_Puzzle_Manager::Update() { swap_puzzle::lockWhenSolved(*this, kPuzzle); }
void Roman_Puzzle_Manager::ButterflyClicked(engine::SceneObject* butterfly) {
    swap_puzzle::clicked(*this, butterfly);
}
// Depends on the two ids alone, so it needs neither the row nor the manager's state.
bool Roman_Puzzle_Manager::IsSwappable(int a, int b) const { return swap_puzzle::isSwappable(a, b); }
void Roman_Puzzle_Manager::Swap(engine::SceneObject* first, engine::SceneObject* second) {
    swap_puzzle::swap(*this, first, second, kPuzzle);
}
