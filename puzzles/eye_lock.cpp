// The eye lock: the two green buttons only move the counters (Left_Click, Right_Click) along
// left, left, right, right, left, right; the frame loop's eye step shades the eyes from the
// counters and opens the lock once the sequence is in and the left/right clue has been seen.
// A press out of the sequence shakes the eyes and flashes the button pressed; so does the last
// press of the sequence while the clue is unread, with a word that the clue comes first.
#include <limits>
#include <map>
#include <queue>
#include <utility>

#include "room/Main_Script.h"
#include "room/feedback.h"
#include "room/handles.h"
#include "room/locks.h"
#include "room/steps.h"

namespace {

// In `right`, matches any count; in `to_right`, keeps the count as it is.
constexpr int kAny = std::numeric_limits<int>::min();

struct Press {
    int left, right;
    int to_left, to_right;
};

// A press that matches no row clears both counters, even as the first press of a new try.
constexpr Press kLeftPresses[] = {
    {0, 0, 1, 0},
    {1, kAny, 2, kAny},
    {2, 2, 3, 2},
};
constexpr Press kRightPresses[] = {
    {2, 0, 2, 1},
    {2, 1, 2, 2},
    {3, 2, 3, 3},
};

engine::SceneObject* objectOf(const engine::Component* c) { return c ? c->object() : nullptr; }

// The eyes shake with the plate they sit on, or each alone; the button pressed flashes.
void refuse(Main_Script& s, engine::ButtonWidget* pressed) {
    engine::SceneObject* left = objectOf(s.Left_Eye);
    engine::SceneObject* right = objectOf(s.Right_Eye);
    if (left && right && left->parent() && left->parent() == right->parent()) {
        room::wrongPress(s, left->parent(), objectOf(pressed));
    } else {
        room::wrongPress(s, left, objectOf(pressed));
        room::wrongPress(s, right, nullptr);
    }
}

constexpr int kEntered = 3;  // both counters once the whole sequence is in

template <std::size_t N>
void press(Main_Script& s, const Press (&moves)[N], engine::ButtonWidget* pressed) {
    room::play(s.Click_1);
    for (const Press& m : moves)
        if (s.Left_Click == m.left && (m.right == kAny || s.Right_Click == m.right)) {
            s.Left_Click = m.to_left;
            if (m.to_right != kAny) s.Right_Click = m.to_right;
            // The whole sequence in with the clue unread: the lock waits (it opens once the
            // clue is seen), and says why, as a refused check does.
            if (s.Left_Click == kEntered && s.Right_Click == kEntered && !s.Left_Right_Clue_Viewed) {
                refuse(s, pressed);
                room::clueFirst(s);
            }
            return;
        }
    s.Left_Click = 0;
    s.Right_Click = 0;
    refuse(s, pressed);
}

struct Shade {
    int left, right;
    int alpha;  // byte
};

constexpr Shade kShades[] = {
    {0, 0, 0}, {1, 0, 45}, {2, 0, 90}, {2, 1, 130}, {2, 2, 170}, {3, 2, 200},
};
// One shade for every state the sequence passes through before it is complete: the start
// and the state after each press but the last.
static_assert(std::size(kShades) == std::size(kLeftPresses) + std::size(kRightPresses));

constexpr int kOpened = 5;   // both counters once the lock has opened; matches no row
constexpr int kOpaque = 255;

void shadeEyes(Main_Script& s, int alpha) {
    const engine::Colour c = engine::Colour::fromBytes(255, 255, 225, alpha);
    if (s.Left_Eye) s.Left_Eye->colour = c;
    if (s.Right_Eye) s.Right_Eye->colour = c;
}

void openLock(Main_Script& s) {
    room::setInteractable(s.Left_Green_Button, false);
    room::setInteractable(s.Right_Green_Button, false);
    s.Left_Click = kOpened;
    s.Right_Click = kOpened;
    room::playState(s.Key_Anim, Main_Script::kKeyState);
    s.log("complete");
    shadeEyes(s, kOpaque);
    // Solved on the wall, not in the zoom window; the key shows by its own animation.
    room::openLock(s, {.used_clue = s.Left_Right_Clue_Icon, .closes_view = false});
}

}  // namespace

void Main_Script::Left_Button() {
    press(*this, kLeftPresses, Left_Green_Button);
    log(Left_Click);
}

void Main_Script::Right_Button() {
    press(*this, kRightPresses, Right_Green_Button);
    log(Right_Click);
}

void Main_Script::eyeStep() {
    for (const Shade& shade : kShades)
        if (Left_Click == shade.left && Right_Click == shade.right) return shadeEyes(*this, shade.alpha);
    // Entered before the clue was seen: the lock waits, and opens on the first frame after.
    if (Left_Click == kEntered && Right_Click == kEntered && Left_Right_Clue_Viewed) openLock(*this);
}

namespace {

using Counters = std::pair<int, int>;

// Where a press from `at` leads by the table, as press() moves the counters.
template <std::size_t N>
Counters after(const Press (&moves)[N], Counters at) {
    for (const Press& m : moves)
        if (at.first == m.left && (m.right == kAny || at.second == m.right))
            return {m.to_left, m.to_right == kAny ? at.second : m.to_right};
    return {0, 0};
}

// The fewest presses ('L', 'R') that walk the press tables from `from` to the entered state.
std::string pressesFrom(Counters from) {
    const Counters goal{kEntered, kEntered};
    std::map<Counters, std::pair<Counters, char>> came{{from, {from, 0}}};
    std::queue<Counters> open;
    open.push(from);
    while (!open.empty() && !came.count(goal)) {
        const Counters at = open.front();
        open.pop();
        for (const auto& [next, press] :
             {std::pair{after(kLeftPresses, at), 'L'}, std::pair{after(kRightPresses, at), 'R'}})
            if (came.emplace(next, std::pair{at, press}).second) open.push(next);
    }
    std::string presses;
    if (!came.count(goal)) return presses;
    for (Counters at = goal; at != from; at = came[at].first)
        presses.insert(presses.begin(), came[at].second);
    return presses;
}

}  // namespace

// The sequence, found by walking the press tables from the counters as they stand; the lock
// opens once it is in and the clue is seen (eyeStep), which lets the key fall.
void room::eyeSteps(const Main_Script& s, engine::StepBook& book) {
    book.entry.push_back(s.Left_Click);
    book.entry.push_back(s.Right_Click);
    if (!s.Left_Green_Button || !s.Right_Green_Button || s.Left_Click == kOpened) return;
    if (s.Left_Click == kEntered && s.Right_Click == kEntered) return;
    const std::string presses = pressesFrom({s.Left_Click, s.Right_Click});
    if (presses.empty()) return;
    const std::string left = engine::nameOf(s.Left_Green_Button),
                      right = engine::nameOf(s.Right_Green_Button);
    engine::StepOffer answer;
    answer.step.kind = engine::StepKind::Answer;
    const engine::SceneObject* eye = objectOf(s.Left_Eye);
    answer.step.thing = engine::nameOf(eye && eye->parent() ? eye->parent() : eye);
    for (char p : presses) answer.lines.push_back("click " + (p == 'L' ? left : right));
    answer.reach = {left, right};
    answer.gives = {room::shows(s.key)};
    // Entered once its clue is read: the lock opens at once, with nothing to come back for.
    answer.needs = {{room::flagFact(&Main_Script::Left_Right_Clue_Viewed), s.Left_Right_Clue_Viewed}};
    book.offers.push_back(std::move(answer));
}
