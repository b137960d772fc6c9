// The room controller's steps: every part in one book, and the room's own progress facts.
#include "room/steps.h"

#include <algorithm>
#include <array>

#include "platform/scene.h"
#include "room/Main_Script.h"

namespace room {

namespace {

// Flags that change while the player only looks around: never progress.
constexpr std::array<std::string_view, 2> kLookFlags = {"Zoom_Window_Call", "adPlayed"};

}  // namespace

std::string held(const engine::Component* icon) { return "held " + engine::nameOf(icon); }

std::string shows(const engine::SceneObject* o) { return "shows " + engine::nameOf(o); }

std::string flagFact(bool Main_Script::*flag) {
    // The schema's field that reads the member: found once, on a probe with only it set.
    // One per thread: the solver reads step books on several threads at once.
    thread_local Main_Script probe;
    probe.*flag = true;
    std::string name;
    for (const engine::FieldDesc& f : Main_Script::schemaTable().fields)
        if (f.type == "flag" && f.get && f.get(probe) == engine::FieldValue{true}) name = f.name;
    probe.*flag = false;
    return "Main_Script." + name;
}

std::string pressLine(const engine::StepBook& book, std::string_view op, std::string* thing) {
    const auto found = book.pressed("Main_Script", op);
    if (found.empty()) return {};
    if (thing) *thing = found.front()->name();
    return "click " + found.front()->name();
}

void answerAndCheck(const Main_Script& s, engine::StepBook& book, engine::StepOffer answer, bool set,
                    bool Main_Script::*clue, std::string_view check_op, std::vector<std::string> opens) {
    const std::string entered = "entered " + answer.step.thing;
    const engine::StepNeed clue_read{flagFact(clue), s.*clue};
    answer.gives = {entered};
    // Entered once its clue is read: the same answer as before, and no guess to undo.
    answer.needs = {clue_read};
    if (!set && !answer.lines.empty()) book.offers.push_back(std::move(answer));
    std::string thing;
    const std::string press = pressLine(book, check_op, &thing);
    if (press.empty()) return;
    engine::StepOffer check;
    check.step.kind = engine::StepKind::Check;
    check.step.thing = thing;
    check.lines = {press};
    check.needs = {{entered, set}, clue_read};
    check.gives = std::move(opens);
    book.offers.push_back(std::move(check));
}

void roomSteps(const Main_Script& s, engine::StepBook& book) {
    placeSteps(s, book);
    pickupSteps(s, book);
    clueSteps(s, book);
    dropSteps(s, book);
    dotSteps(s, book);
    heightSteps(s, book);
    eyeSteps(s, book);
    itemLockSteps(s, book);
    escapeSteps(s, book);
    // Progress: what the strip holds (as a set: the diamonds' count says how many), the flags
    // and the diamonds' count.
    for (std::size_t i = 0; i < s.Slots.size(); ++i)
        if (std::find(s.Slots.begin(), s.Slots.begin() + static_cast<long>(i), s.Slots[i]) ==
            s.Slots.begin() + static_cast<long>(i))
            book.facts.push_back(held(s.Slots[i]));
    for (const engine::FieldDesc& f : Main_Script::schemaTable().fields) {
        if (f.type != "flag" || !f.get ||
            std::find(kLookFlags.begin(), kLookFlags.end(), f.name) != kLookFlags.end())
            continue;
        if (f.get(s) == engine::FieldValue{true}) book.facts.push_back("Main_Script." + f.name);
    }
    book.facts.push_back("Main_Script.Diamond_Count " + std::to_string(s.Diamond_Count));
}

}  // namespace room
