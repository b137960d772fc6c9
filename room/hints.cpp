// The Hint button's answers.
#include "room/hints.h"

#include <algorithm>
#include <vector>

#include "platform/engine.h"
#include "room/Main_Script.h"
#include "room/hint_text.h"
#include "room/player_name.h"

const engine::Schema& Hints::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<Hints>("Hints")
                                        .field("mainscript", &Hints::mainscript)
                                        .field("toast", &Hints::toast)
                                        .field("credits", &Hints::credits)
                                        .state("used", &Hints::_used)
                                        .state("rung", &Hints::_rung)
                                        .op("Give", &Hints::Give)
                                        .build();
    return s;
}

namespace {

// The how, once given, is what every further press repeats; the next step comes with progress.
constexpr int kLastRung = static_cast<int>(room::HintRung::HintRung_COUNT) - 1;
// The first step and the check that may finish its how.
constexpr std::size_t kStepsAsked = 2;

// A step in the strip can be taken from any wall: the hint names the one in view, so that its
// first rung, like every other, says where to stand.
void placeInStrip(std::vector<engine::PlannedStep>& steps, const Main_Script* s) {
    if (!s) return;
    for (engine::PlannedStep& step : steps) {
        if (!step.wall.empty()) continue;
        for (const engine::SceneObject* wall : {s->BG_1, s->BG_2, s->BG_3, s->BG_4})
            if (wall && wall->active()) step.wall = wall->name();
    }
}

}  // namespace

void Hints::Start() {
    if (credits) credits->text = creditsLine(_used);
}

void Hints::show(const std::string& text) {
    if (toast) toast->show(text);
}

void Hints::Give() {
    engine::Engine* e = engine();
    engine::Planner* planner = e ? e->planner() : nullptr;
    if (!planner || !scene()) return show(kNoPlanner);
    const std::uint64_t key = planner->progressKey(*e);
    if (!_keyed || key != _key) {
        _keyed = true;
        _key = key;
        _rung = 0;
    }
    std::vector<engine::PlannedStep> steps = planner->nextSteps(*e, kStepsAsked);
    if (steps.empty()) return show(mainscript && mainscript->escaped() ? kEscaped : kNoWayOut);
    placeInStrip(steps, mainscript);
    const engine::Scene& room = *scene();
    const std::string text = room::hintText(
        static_cast<room::HintRung>(_rung), steps,
        [&room](std::string_view object, bool plural) { return room::playerName(room, object, plural); });
    _rung = std::min(_rung + 1, kLastRung);
    ++_used;
    if (credits) credits->text = creditsLine(_used);
    // The log keeps what the player was told, beside what they did.
    log("Hint: " + text);
    show(text);
}
