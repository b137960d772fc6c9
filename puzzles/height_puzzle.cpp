// The height slider lock: all five sliders at their heights, compared exactly, with the
// height clue seen, opens the potion chest; anything else plays the wrong sound and shakes the
// lock.
#include <array>
#include <cmath>

#include "room/Main_Script.h"
#include "room/feedback.h"
#include "room/handles.h"
#include "room/locks.h"
#include "room/steps.h"

namespace {

// The heights of Height_1 ... Height_5, in order.
constexpr std::array<float, 5> kHeights = {3.0f, 5.0f, 2.0f, 3.0f, 4.0f};
static_assert(kHeights.size() == std::tuple_size_v<decltype(Main_Script::Height)>);

}  // namespace

void Main_Script::Height_Puzzle_Check() {
    bool heights = true;
    for (std::size_t i = 0; i < kHeights.size(); ++i)
        heights = heights && Height[i] && Height[i]->value == kHeights[i];
    if (heights && Height_CLue_Viewed)
        return room::openLock(*this, {.reward = Portion, .used_clue = Height_Scroll_Icon,
                                      .shut = PortioN_Chest_Close, .open = Portion_Chest_Open});
    room::play(Wrong__Audio);
    room::wrongCheck(*this, Height_Puzzle_Group, "Height_Puzzle_Check");
    if (heights) room::clueFirst(*this);
}

namespace {

// Where a press on the slider sets it to `value` (SliderWidget::setFromPointer), in whole
// design pixels.
std::string pressAt(const engine::SliderWidget& slider, float value) {
    const engine::SceneObject* o = slider.object();
    const float span = slider.maxValue - slider.minValue;
    const float t = span != 0.0f ? (value - slider.minValue) / span : 0.5f;
    const engine::Vec2 size = o->size();
    const engine::Vec2 local =
        slider.vertical ? engine::Vec2{0.0f, (0.5f - t) * size.y} : engine::Vec2{(t - 0.5f) * size.x, 0.0f};
    const engine::Vec2 world = o->worldTransform().apply(local);
    return std::to_string(std::lround(world.x)) + "," + std::to_string(std::lround(world.y));
}

}  // namespace

// The heights from the table above, each slider pressed at its height; then the check, once the
// clue is seen.
void room::heightSteps(const Main_Script& s, engine::StepBook& book) {
    if (!s.PortioN_Chest_Close || !s.PortioN_Chest_Close->active()) return;
    engine::StepOffer answer;
    answer.step.kind = engine::StepKind::Answer;
    answer.step.thing = engine::nameOf(s.Height_Puzzle_Group);
    bool set = true;
    for (std::size_t i = 0; i < kHeights.size(); ++i) {
        const engine::SliderWidget* slider = s.Height[i];
        if (!slider || !slider->object()) {
            set = false;
            continue;
        }
        book.entry.push_back(std::lround(slider->value * 1000.0f));
        if (slider->value == kHeights[i]) continue;
        set = false;
        answer.lines.push_back("click " + pressAt(*slider, kHeights[i]));
        answer.reach.push_back(slider->object()->name());
    }
    room::answerAndCheck(s, book, std::move(answer), set, &Main_Script::Height_CLue_Viewed,
                         "Height_Puzzle_Check", {room::shows(s.Portion_Chest_Open), room::shows(s.Portion)});
}
