// The hint's phrasings, one row per kind of step.
#include "room/hint_text.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace room {

namespace {

using engine::PlannedStep;
using engine::StepKind;

// What the first rung names after the wall: where the player must look to take the step.
enum class Spot {
    ViewOrThing,  // the close-up the step is taken in, or the thing itself on the wall
    Thing,        // the thing pressed on the wall (an Open's view is the one it opens)
    Item,         // the item in the strip
};

// A phrasing is a sentence with the step's names in braces: {wall}, {view}, {thing}, {item},
// {items} (the item's plural), {count} (a number in words) and {place} (the close-up the step
// is taken in, else the thing). The "_many" forms are for a step that uses an item more than
// once; null where a kind has no such step.
struct Phrasing {
    StepKind kind;
    Spot spot;
    const char* what;
    const char* what_many;
    const char* how;
    const char* how_many;
};

constexpr Phrasing kPhrasings[] = {
    {StepKind::PickUp, Spot::ViewOrThing, "the {thing} can be taken", nullptr, "press the {thing} to take it",
     nullptr},
    {StepKind::Open, Spot::Thing, "the {view} is worth a closer look", nullptr,
     "press the {thing} to look closer", nullptr},
    {StepKind::Read, Spot::Item, "the {item} in the strip holds a clue", nullptr,
     "tap the {item} in the strip to read it", nullptr},
    {StepKind::Drop, Spot::ViewOrThing, "the {item} fits the {place}", "{count} {items} fit the {place}",
     "drag the {item} onto the {thing}", "drag a {item} onto each {thing}"},
    {StepKind::Answer, Spot::ViewOrThing, "the {thing} opens to the answer its clue gives", nullptr,
     "set the {thing} as its clue shows", nullptr},
    {StepKind::Check, Spot::ViewOrThing, "the {place} is ready to be tried", nullptr, "press the {thing}",
     nullptr},
};
static_assert(std::size(kPhrasings) == static_cast<std::size_t>(StepKind::StepKind_COUNT));

constexpr bool rowsInEnumOrder() {
    for (std::size_t i = 0; i < std::size(kPhrasings); ++i)
        if (static_cast<std::size_t>(kPhrasings[i].kind) != i) return false;
    return true;
}
static_assert(rowsInEnumOrder(), "a phrasing row stands at its kind's index");

const Phrasing& phrasingOf(StepKind k) { return kPhrasings[static_cast<std::size_t>(k)]; }

std::string countWord(int n) {
    static constexpr const char* kWords[] = {"no",  "one",   "two",   "three", "four", "five",
                                             "six", "seven", "eight", "nine",  "ten"};
    return n >= 0 && n < static_cast<int>(std::size(kWords)) ? kWords[n] : std::to_string(n);
}

// The sentence with every {name} replaced by the step's words for it.
std::string fill(std::string_view pattern, const PlannedStep& step, const NameOf& name_of) {
    const auto word = [&](std::string_view key) -> std::string {
        if (key == "wall") return name_of(step.wall, false);
        // A close-up opened from the wall is named by what opens it when the step names none.
        if (key == "view") return name_of(step.view.empty() ? step.thing : step.view, false);
        if (key == "thing") return name_of(step.thing, false);
        if (key == "item") return name_of(step.item, false);
        if (key == "items") return name_of(step.item, true);
        if (key == "count") return countWord(step.count);
        if (key == "place") return name_of(step.view.empty() ? step.thing : step.view, false);
        // An unknown name stays as written, braces and all, for the phrasing tests to catch.
        std::string as_written(1, '{');
        as_written.append(key);
        as_written.push_back('}');
        return as_written;
    };
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const std::size_t open = pattern.find('{', i);
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            out += pattern.substr(i);
            break;
        }
        out += pattern.substr(i, open - i);
        out += word(pattern.substr(open + 1, close - open - 1));
        i = close + 1;
    }
    return out;
}

std::string capitalised(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

std::string where(const PlannedStep& step, const NameOf& name_of) {
    std::string spot;
    switch (phrasingOf(step.kind).spot) {
        case Spot::ViewOrThing: spot = step.view.empty() ? step.thing : step.view; break;
        case Spot::Thing: spot = step.thing; break;
        case Spot::Item: spot = step.item; break;
    }
    std::string place = "the " + name_of(spot, false);
    if (phrasingOf(step.kind).spot == Spot::Item) place += " in the strip";
    // A step taken in a close-up: the close-up must be opened first, and its name is often the
    // name of what opens it on the wall (the clay tablet).
    if (phrasingOf(step.kind).spot == Spot::ViewOrThing && !step.view.empty()) place += ", up close";
    // A step in the strip can be taken from any wall; one that names no wall names its spot.
    if (step.wall.empty()) return capitalised(place);
    return capitalised("the " + name_of(step.wall, false) + ": " + place);
}

std::string how(std::span<const PlannedStep> steps, const NameOf& name_of) {
    const PlannedStep& step = steps.front();
    const Phrasing& p = phrasingOf(step.kind);
    std::string text = fill(step.count > 1 && p.how_many ? p.how_many : p.how, step, name_of);
    // The check that the step prepares, in the same place, finishes it: a lock's pieces set,
    // its button pressed. Only the next step: what comes after is a hint of its own.
    if (steps.size() > 1) {
        const PlannedStep& next = steps[1];
        if (next.kind == StepKind::Check && next.wall == step.wall && next.view == step.view)
            text += ", then " + fill(phrasingOf(next.kind).how, next, name_of);
    }
    return capitalised(text);
}

}  // namespace

std::string hintText(HintRung rung, std::span<const PlannedStep> steps, const NameOf& name_of) {
    if (steps.empty()) return {};
    const PlannedStep& step = steps.front();
    const Phrasing& p = phrasingOf(step.kind);
    switch (rung) {
        case HintRung::Where: return where(step, name_of);
        case HintRung::What:
            return capitalised(fill(step.count > 1 && p.what_many ? p.what_many : p.what, step, name_of));
        case HintRung::How:
        case HintRung::HintRung_COUNT: break;
    }
    return how(steps, name_of);
}

}  // namespace room
