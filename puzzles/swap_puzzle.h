// The two symbol-swap puzzles, one class registered under two kinds:
// ButterFlyPuzzleManager, five symbols, which once the wood board clue has been seen opens the
// fourth wall's chest and shows the first pink diamond; and Roman_Puzzle_Manager, six
// symbols, which once the water jar has been used on the board opens the Roman chest and makes
// the second pink diamond glow. Both select two pieces (the first one stands out until the
// second tap), swap neighbours and test for solved alike; the kind picks the pieces, the clue
// flag of Main_Script that must be set before it can solve, and the reward.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/types.h"
#include "platform/widgets.h"

class Main_Script;

class SwapPuzzleManager : public engine::Component {
public:
    enum class Puzzle { ButterFly, Roman, Puzzle_COUNT };
    static constexpr std::size_t kMaxPieces = 6;

    explicit SwapPuzzleManager(Puzzle puzzle) : _puzzle(puzzle) {}
    // Registers both kinds, each with its own schema and name.
    static void addKinds(engine::Registry& r);
    static const engine::Schema& schemaOf(Puzzle puzzle);
    const engine::Schema& schema() const override { return schemaOf(_puzzle); }

    Main_Script* mainscript = nullptr;
    bool Solved = false;
    std::array<engine::ButtonWidget*, kMaxPieces> Symbol{};  // Symbol_1 ..., five or six of them
    int firstButterflyId = 0;
    int secondButterflyId = 0;
    engine::SceneObject* firstButterfly = nullptr;
    engine::SceneObject* secondButterfly = nullptr;
    bool isClickable = true;
    std::vector<engine::SceneObject*> sets;  // one node per position: child 0 piece, child 1 mark

    void Start() override;
    void Update() override;

    void ButterflyClicked(engine::SceneObject* butterfly);
    bool IsSwappable(int a, int b) const;
    // Called only from ButterflyClicked, with two neighbouring pieces.
    void Swap(engine::SceneObject* first, engine::SceneObject* second);

private:
    Puzzle _puzzle;

    void clearSelection();
    void solve();
};
