// The dot pattern lock: exactly the eleven dots of the pattern selected, with the dot clue
// seen, opens the dot chest; anything else plays the wrong sound, shakes the lock and clears
// every dot.
#include <algorithm>
#include <array>

#include "puzzles/Dot_Button_ID.h"
#include "room/Main_Script.h"
#include "room/feedback.h"
#include "room/handles.h"
#include "room/locks.h"
#include "room/steps.h"

namespace {

// The dots that must be selected (by number); every other dot must not be.
constexpr std::array<int, 11> kPatternDots = {1, 4, 7, 8, 9, 11, 14, 17, 19, 23, 25};

constexpr std::size_t kDots = std::tuple_size_v<decltype(Main_Script::Dot)>;

constexpr std::array<bool, kDots> kPattern = [] {
    std::array<bool, kDots> p{};
    for (int n : kPatternDots) p[n - 1] = true;
    return p;
}();

Dot_Button_ID* record(const Main_Script& s, std::size_t i) {
    const engine::ButtonWidget* dot = s.Dot[i];
    return dot && dot->object() ? dot->object()->get<Dot_Button_ID>() : nullptr;
}

// A dot the scene left out counts as not selected.
bool selected(const Main_Script& s, std::size_t i) {
    const Dot_Button_ID* r = record(s, i);
    return r && r->Clicked;
}

}  // namespace

void Main_Script::Dot_Check() {
    bool pattern = true;
    for (std::size_t i = 0; i < kDots && pattern; ++i) pattern = selected(*this, i) == kPattern[i];
    if (pattern && Dot_Clue_Viewed)
        return room::openLock(*this, {.reward = Left_Right_Scroll, .used_clue = Dot_Scroll_Clue_Icon,
                                      .shut = Dot_Chest_Close, .open = Dot_Chest_Open});
    room::play(Wrong__Audio);
    room::wrongCheck(*this, Dot_Puzzle_Group, "Dot_Check");
    if (pattern) room::clueFirst(*this);
    for (std::size_t i = 0; i < kDots; ++i)
        if (Dot_Button_ID* r = record(*this, i)) r->reset();
}

// The pattern from the table above: the dots whose state differs from it are pressed; then the
// check, once the clue is seen.
void room::dotSteps(const Main_Script& s, engine::StepBook& book) {
    if (!s.Dot_Chest_Close || !s.Dot_Chest_Close->active()) return;
    engine::StepOffer answer;
    answer.step.kind = engine::StepKind::Answer;
    answer.step.thing = engine::nameOf(s.Dot_Puzzle_Group);
    bool set = true;
    for (std::size_t i = 0; i < kDots; ++i) {
        book.entry.push_back(selected(s, i));
        if (selected(s, i) == kPattern[i]) continue;
        set = false;
        answer.lines.push_back("click " + engine::nameOf(s.Dot[i]));
        answer.reach.push_back(engine::nameOf(s.Dot[i]));
    }
    room::answerAndCheck(s, book, std::move(answer), set, &Main_Script::Dot_Clue_Viewed, "Dot_Check",
                         {room::shows(s.Dot_Chest_Open), room::shows(s.Left_Right_Scroll)});
}
