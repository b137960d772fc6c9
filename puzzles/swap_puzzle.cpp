// The swap puzzles' two rows (pieces, clue, reward), their schemas and the logic they share.
#include "puzzles/swap_puzzle.h"

#include <cstdlib>
#include <map>
#include <queue>
#include <string>

#include "platform/engine.h"
#include "platform/scene.h"
#include "puzzles/ButterflyScript.h"
#include "puzzles/FlowerScript.h"
#include "room/Main_Script.h"
#include "room/feedback.h"
#include "room/handles.h"
#include "room/steps.h"

namespace {

using M = SwapPuzzleManager;

struct Row {
    const char* kind;
    std::size_t pieces;  // Symbol_1 to Symbol_<pieces>
    bool Main_Script::*clue;
    void (*reward)(Main_Script&);
    // What the reward shows, for the solver (room/steps.h).
    engine::SceneObject* Main_Script::*shown;
};

void openFourthChest(Main_Script& s) { s.bg_4_Chest_Open(); }

void openRomanChest(Main_Script& s) {
    room::setActive(s.Roman_Chest_Open, true);
    room::setActive(s.Roman_Chest_Close, false);
    s.Diamond_2_Glow();
}

constexpr Row kRows[] = {
    {"ButterFlyPuzzleManager", 5, &Main_Script::Wood_Symbol_Clue_Viewed, openFourthChest,
     &Main_Script::PinK_Diamond_1},
    {"Roman_Puzzle_Manager", 6, &Main_Script::Alukku_Clue_Reveal, openRomanChest,
     &Main_Script::Roman_Chest_Open},
};
static_assert(std::size(kRows) == static_cast<std::size_t>(M::Puzzle::Puzzle_COUNT));

const Row& rowOf(M::Puzzle p) { return kRows[static_cast<std::size_t>(p)]; }

// The manager's fields in declaration order, the piece buttons named Symbol_1 on, and its one
// operation.
void swapSteps(const SwapPuzzleManager& m, engine::StepBook& book);

engine::Schema schemaFor(const Row& row) {
    return engine::SchemaOf<M>(row.kind)
        .field("mainscript", &M::mainscript)
        .field("Solved", &M::Solved)
        .fieldArray("Symbol_", &M::Symbol, "", row.pieces)
        .field("firstButterflyId", &M::firstButterflyId)
        .field("secondButterflyId", &M::secondButterflyId)
        .field("firstButterfly", &M::firstButterfly)
        .field("secondButterfly", &M::secondButterfly)
        .field("isClickable", &M::isClickable)
        .field("sets", &M::sets)
        .op("ButterflyClicked", &M::ButterflyClicked)
        .steps(&swapSteps)
        .build();
}

// A chosen piece is raised a little and lit gold as it is drawn (platform/cues.h): its scale and
// colour stay what the scene gives it, since choosing changes nothing of the puzzle's state.
// The raise keeps it inside its place, which is wider than the piece in both puzzles, so it
// never reaches over a neighbour.
void showChosen(engine::SceneObject* piece, bool chosen) {
    if (!piece) return;
    engine::Cues& cues = piece->scene().cues();
    if (chosen) cues.hold(*piece, engine::LookKind::Chosen);
    else cues.release(*piece, engine::LookKind::Chosen);
}

int matchingPositions(const std::vector<engine::SceneObject*>& sets) {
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

}  // namespace

void SwapPuzzleManager::addKinds(engine::Registry& r) {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const auto p = static_cast<Puzzle>(i);
        r.add(schemaOf(p), [p] { return std::make_unique<SwapPuzzleManager>(p); });
    }
}

const engine::Schema& SwapPuzzleManager::schemaOf(Puzzle p) {
    static const std::array<engine::Schema, std::size(kRows)> schemas = {schemaFor(kRows[0]), schemaFor(kRows[1])};
    return schemas[static_cast<std::size_t>(p)];
}

void SwapPuzzleManager::Start() { isClickable = true; }

void SwapPuzzleManager::Update() {
    if (!Solved) return;
    for (std::size_t i = 0; i < rowOf(_puzzle).pieces; ++i)
        if (engine::ButtonWidget* b = Symbol[i]) b->interactable = false;
}

bool SwapPuzzleManager::IsSwappable(int a, int b) const {
    return std::llabs(static_cast<long long>(a) - static_cast<long long>(b)) == 1;
}

void SwapPuzzleManager::clearSelection() {
    firstButterflyId = 0;
    secondButterflyId = 0;
    firstButterfly = nullptr;
    secondButterfly = nullptr;
}

void SwapPuzzleManager::solve() {
    Solved = true;
    mainscript->Zoom_Window_Exit();
    rowOf(_puzzle).reward(*mainscript);
    log("Puzzle Completed");
}

void SwapPuzzleManager::ButterflyClicked(engine::SceneObject* piece) {
    if (!isClickable) return;
    const auto* record = piece ? piece->get<ButterflyScript>() : nullptr;
    if (!record) return;  // not a piece of this puzzle
    if (firstButterflyId == 0) {
        firstButterfly = piece;
        firstButterflyId = record->butterflyId;
        return showChosen(piece, true);
    }
    if (secondButterflyId != 0) return;
    showChosen(firstButterfly, false);
    secondButterfly = piece;
    secondButterflyId = record->butterflyId;
    // The same piece twice, or two that are not neighbours: a silent new start.
    if (!IsSwappable(firstButterflyId, secondButterflyId) || !firstButterfly ||
        !firstButterfly->get<ButterflyScript>())
        return clearSelection();
    isClickable = false;
    Swap(firstButterfly, secondButterfly);
}

// Each piece takes the other's parent node, first place among its siblings and local
// position, so that every node keeps its piece as child 0 and its target mark as child 1.
void SwapPuzzleManager::Swap(engine::SceneObject* a, engine::SceneObject* b) {
    auto* sa = a ? a->get<ButterflyScript>() : nullptr;
    auto* sb = b ? b->get<ButterflyScript>() : nullptr;
    if (!sa || !sb) {
        clearSelection();
        isClickable = true;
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
    const bool all_match = matchingPositions(sets) == static_cast<int>(sets.size());
    if (all_match && mainscript && mainscript->*rowOf(_puzzle).clue) return solve();
    // Set right with the clue unread: the lock waits, and says why, as a refused check does.
    if (all_match && mainscript) {
        room::wrongPress(*mainscript, object(), nullptr);
        room::clueFirst(*mainscript);
    }
    clearSelection();
    isClickable = true;
}

namespace {

// The arrangement as the sets stand: each node's piece's position id and symbol, and the
// symbol its mark wants.
struct Node {
    const engine::SceneObject* node;
    int position;
    int symbol;
    int wanted;
};

std::vector<Node> nodesOf(const std::vector<engine::SceneObject*>& sets) {
    std::vector<Node> out;
    for (const engine::SceneObject* node : sets) {
        const engine::SceneObject* piece = node ? node->child(0) : nullptr;
        const engine::SceneObject* mark = node ? node->child(1) : nullptr;
        const auto* b = piece ? piece->get<ButterflyScript>() : nullptr;
        const auto* f = mark ? mark->get<FlowerScript>() : nullptr;
        if (!b || !f) return {};
        out.push_back({node, b->butterflyId, b->butterflyColorId, f->flowerColorId});
    }
    return out;
}

// The fewest swaps of neighbouring positions (IsSwappable) that bring every symbol onto its
// mark: a breadth-first search over arrangements, each swap a pair of node indices.
std::vector<std::pair<std::size_t, std::size_t>> swapsFor(const SwapPuzzleManager& m,
                                                          const std::vector<Node>& nodes) {
    std::vector<int> start, goal;
    for (const Node& n : nodes) {
        start.push_back(n.symbol);
        goal.push_back(n.wanted);
    }
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (std::size_t j = i + 1; j < nodes.size(); ++j)
            if (m.IsSwappable(nodes[i].position, nodes[j].position)) pairs.emplace_back(i, j);
    std::map<std::vector<int>, std::pair<std::vector<int>, std::size_t>> came{{start, {start, 0}}};
    std::queue<std::vector<int>> open;
    open.push(start);
    while (!open.empty() && !came.count(goal)) {
        const std::vector<int> at = open.front();
        open.pop();
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            std::vector<int> next = at;
            std::swap(next[pairs[p].first], next[pairs[p].second]);
            if (came.emplace(next, std::pair{at, p}).second) open.push(next);
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> out;
    if (!came.count(goal)) return out;
    for (std::vector<int> at = goal; at != start; at = came[at].first)
        out.insert(out.begin(), pairs[came[at].second]);
    return out;
}

// The answer from the scene's sets: a shortest sequence of neighbour swaps from the pieces as
// they stand, each two presses on the two positions. Set right already with the clue unread,
// the pieces are swapped away and back, as the check runs only on a swap.
void swapSteps(const SwapPuzzleManager& m, engine::StepBook& book) {
    book.entry.push_back(m.Solved);
    const std::vector<Node> nodes = nodesOf(m.sets);
    for (const Node& n : nodes) book.entry.push_back(n.symbol);
    if (m.Solved) {
        book.facts.push_back("solved " + engine::nameOf(&m));
        return;
    }
    if (nodes.empty() || !m.mainscript) return;
    auto swaps = swapsFor(m, nodes);
    bool possible = !swaps.empty();
    if (!possible) {
        // Already right, or no way to be: one swap there and back tries it again.
        bool right = true;
        for (const Node& n : nodes) right = right && n.symbol == n.wanted;
        for (std::size_t i = 0; right && i + 1 < nodes.size() && !possible; ++i)
            for (std::size_t j = i + 1; j < nodes.size() && !possible; ++j)
                if (m.IsSwappable(nodes[i].position, nodes[j].position)) {
                    swaps = {{i, j}, {i, j}};
                    possible = true;
                }
    }
    if (!possible) return;
    const Row& row = kRows[static_cast<std::size_t>(m.schema().kind == kRows[0].kind ? 0 : 1)];
    engine::StepOffer answer;
    answer.step.kind = engine::StepKind::Answer;
    answer.step.thing = engine::nameOf(&m);
    for (const auto& [a, b] : swaps) {
        answer.lines.push_back("click " + engine::nameOf(nodes[a].node));
        answer.lines.push_back("click " + engine::nameOf(nodes[b].node));
    }
    answer.reach = {engine::nameOf(nodes.front().node)};
    answer.needs = {{room::flagFact(row.clue), m.mainscript->*row.clue}};
    answer.gives = {"solved " + answer.step.thing, room::shows(m.mainscript->*row.shown)};
    book.offers.push_back(std::move(answer));
}

}  // namespace
