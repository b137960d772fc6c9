// The five-symbol swap puzzle's row and schema; the logic is swap_puzzle.h's.
#include "puzzles/ButterFlyPuzzleManager.h"

#include <array>

#include "puzzles/swap_puzzle.h"
#include "room/Main_Script.h"

namespace {

using M = ButterFlyPuzzleManager;

// Binds this component to the shared swap-puzzle functions, to which clicks, swaps and the solved
// check are passed on. kPuzzle gives them the pieces, the clue flag and the action that opens the
// chest; it holds member pointers rather than objects, so one constant row serves every instance.
constexpr std::array<engine::ButtonWidget* M::*, 5> kPieces = {
    &M::Symbol_1, &M::Symbol_2, &M::Symbol_3, &M::Symbol_4, &M::Symbol_5};

void openFourthChest(Main_Script& s) { s.bg_4_Chest_Open(); }

constexpr swap_puzzle::Row<M> kPuzzle{kPieces, &Main_Script::Wood_Symbol_Clue_Viewed, openFourthChest};

}  // namespace

const engine::Schema& ButterFlyPuzzleManager::schemaTable() {
    static const engine::Schema s = swap_puzzle::schema<M>("ButterFlyPuzzleManager", kPuzzle);
    return s;
}

void ButterFlyPuzzleManager::Start() { isClickable = true; }
void ButterFlyPuzzleManager::Update() { swap_puzzle::lockWhenSolved(*this, kPuzzle); }
void ButterFlyPuzzleManager::ButterflyClicked(engine::SceneObject* butterfly) {
    swap_puzzle::clicked(*this, butterfly);
}
// Decided from the two numbers alone; neither the row nor this component's state is consulted.
bool ButterFlyPuzzleManager::IsSwappable(int a, int b) const { return swap_puzzle::isSwappable(a, b); }
void ButterFlyPuzzleManager::Swap(engine::SceneObject* first, engine::SceneObject* second) {
    swap_puzzle::swap(*this, first, second, kPuzzle);
}
