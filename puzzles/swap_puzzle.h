// The logic the two symbol-swap puzzles share: selecting two pieces (the first one stands out
// until the second tap), the neighbour test, the swap and the solved test. A puzzle is its manager's fields plus one Row: its
// piece buttons, the clue flag of Main_Script that must be set before it can solve, and
// the reward.
#pragma once

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "puzzles/ButterflyScript.h"
#include "puzzles/FlowerScript.h"
#include "room/Main_Script.h"

namespace swap_puzzle {

template <class M>
struct Row {
    std::span<engine::ButtonWidget* M::* const> pieces;
    bool Main_Script::*clue;
    void (*reward)(Main_Script&);
};

// The manager's schema: its fields in declaration order, the piece buttons named Symbol_1 on
// from the row, and its one operation.
template <class M>
engine::Schema schema(const char* kind, const Row<M>& row) {
    engine::SchemaOf<M> s(kind);
    s.field("mainscript", &M::mainscript).field("Solved", &M::Solved);
    for (std::size_t i = 0; i < row.pieces.size(); ++i)
        s.field("Symbol_" + std::to_string(i + 1), row.pieces[i]);
    return s.field("firstButterflyId", &M::firstButterflyId)
        .field("secondButterflyId", &M::secondButterflyId)
        .field("firstButterfly", &M::firstButterfly)
        .field("secondButterfly", &M::secondButterfly)
        .field("isClickable", &M::isClickable)
        .field("sets", &M::sets)
        .op("ButterflyClicked", &M::ButterflyClicked)
        .build();
}

// A chosen piece is raised a little and lit gold as it is drawn (platform/cues.h): its scale and
// colour stay what the scene gives it, since choosing changes nothing of the puzzle's state.
// The raise keeps it inside its place, which is wider than the piece in both puzzles, so it
// never reaches over a neighbour.
inline void showChosen(engine::SceneObject* piece, bool chosen) {
    if (!piece) return;
    engine::Cues& cues = piece->scene().cues();
    if (chosen) cues.hold(*piece, engine::LookKind::Chosen);
    else cues.release(*piece, engine::LookKind::Chosen);
}

inline bool isSwappable(int a, int b) {
    return std::llabs(static_cast<long long>(a) - static_cast<long long>(b)) == 1;
}

template <class M>
void clearSelection(M& m) {
    m.firstButterflyId = 0;
    m.secondButterflyId = 0;
    m.firstButterfly = nullptr;
    m.secondButterfly = nullptr;
}

inline int matchingPositions(const std::vector<engine::SceneObject*>& sets) {
    int count = 0;
    for (const engine::SceneObject* node : sets) {
        if (!node) continue;
        const engine::SceneObject* piece = node->child(0);
        const engine::SceneObject* mark = node->child(1);
        const auto* b = piece ? piece->get<ButterflyScript>() : nullptr;
        const auto* f = mark ? mark->get<FlowerScript>() : nullptr;
        if (b && f && b->butterflyColorId == f->flowerColorId) ++count;
    }
    return count;
}

template <class M>
void solve(M& m, const Row<M>& row) {
    m.Solved = true;
    m.mainscript->Zoom_Window_Exit();
    row.reward(*m.mainscript);
    m.log("Puzzle Completed");
}

// Each piece takes the other's parent node, first place among its siblings and local
// position, so that every node keeps its piece as child 0 and its target mark as child 1.
template <class M>
void swap(M& m, engine::SceneObject* a, engine::SceneObject* b, const Row<M>& row) {
    auto* sa = a ? a->template get<ButterflyScript>() : nullptr;
    auto* sb = b ? b->template get<ButterflyScript>() : nullptr;
    if (!sa || !sb) {
        clearSelection(m);
        m.isClickable = true;
        return;
    }
    const engine::Vec2 pa = a->localPosition(), pb = b->localPosition();
    const int id_a = sa->butterflyId, id_b = sb->butterflyId;
    engine::SceneObject* parent_b = b->parent();
    b->setParent(a->parent());
    a->setParent(parent_b);
    b->setAsFirstSibling();
    a->setAsFirstSibling();
    a->setLocalPosition(pb);
    b->setLocalPosition(pa);
    sa->butterflyId = id_b;
    sb->butterflyId = id_a;

    // Compared with the number of nodes, not a fixed count: an empty list is solved at once.
    const bool all_match = matchingPositions(m.sets) == static_cast<int>(m.sets.size());
    if (all_match && m.mainscript && m.mainscript->*row.clue) return solve(m, row);
    clearSelection(m);
    m.isClickable = true;
}

template <class M>
void clicked(M& m, engine::SceneObject* piece) {
    if (!m.isClickable) return;
    const auto* record = piece ? piece->template get<ButterflyScript>() : nullptr;
    if (!record) return;  // not a piece of this puzzle
    if (m.firstButterflyId == 0) {
        m.firstButterfly = piece;
        m.firstButterflyId = record->butterflyId;
        return showChosen(piece, true);
    }
    if (m.secondButterflyId != 0) return;
    showChosen(m.firstButterfly, false);
    m.secondButterfly = piece;
    m.secondButterflyId = record->butterflyId;
    // The same piece twice, or two that are not neighbours: a silent new start.
    if (!m.IsSwappable(m.firstButterflyId, m.secondButterflyId) || !m.firstButterfly ||
        !m.firstButterfly->template get<ButterflyScript>())
        return clearSelection(m);
    m.isClickable = false;
    m.Swap(m.firstButterfly, m.secondButterfly);
}

template <class M>
void lockWhenSolved(M& m, const Row<M>& row) {
    if (!m.Solved) return;
    for (auto piece : row.pieces)
        if (engine::ButtonWidget* b = m.*piece) b->interactable = false;
}

}  // namespace swap_puzzle
