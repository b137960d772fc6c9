// The engine's widgets, drawn or taking the pointer: images, text labels, buttons, sliders
// and scrollbars. Bindings, the animation player and the other components have files of
// their own (bindings.cpp, animation.cpp, behaviours.cpp).
#include "platform/widgets.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/scene.h"

namespace engine {

// Describes the widgets' scene fields and holds the slider's behaviour. Loading, a pointer
// position and a bound operation all reach the slider's value through setValue, which limits it,
// moves the handle and then runs the `changed` bindings. Each schema is a function-local static,
// built at the first call and shared by later ones.
const Schema& ImageWidget::schemaTable() {
    static const Schema s = SchemaOf<ImageWidget>("ImageWidget")
                                .field("sprite", &ImageWidget::sprite)
                                .assetName()
                                .field("colour", &ImageWidget::colour)
                                .field("raycast", &ImageWidget::raycast)
                                .field("preserveAspect", &ImageWidget::preserveAspect)
                                .field("panel", &ImageWidget::panel)
                                .build();
    return s;
}

const Schema& TextLabel::schemaTable() {
    static const Schema s = SchemaOf<TextLabel>("TextLabel")
                                .field("text", &TextLabel::text)
                                .field("colour", &TextLabel::colour)
                                .field("fontSize", &TextLabel::fontSize)
                                .within(kMinFontSize, kMaxFontSize)
                                .choice("align", &TextLabel::align, kTextAlignNames)
                                .field("raycast", &TextLabel::raycast)
                                .build();
    return s;
}

const Schema& ButtonWidget::schemaTable() {
    static const Schema s = SchemaOf<ButtonWidget>("ButtonWidget")
                                .field("interactable", &ButtonWidget::interactable)
                                .custom("click", "bindings", bindingsField(&ButtonWidget::click))
                                .build();
    return s;
}

const Schema& SliderWidget::schemaTable() {
    static const Schema s = SchemaOf<SliderWidget>("SliderWidget")
                                .field("minValue", &SliderWidget::minValue)
                                .field("maxValue", &SliderWidget::maxValue)
                                .field("wholeNumbers", &SliderWidget::wholeNumbers)
                                .field("vertical", &SliderWidget::vertical)
                                .field("value", &SliderWidget::value)
                                .field("handle", &SliderWidget::handle)
                                .field("interactable", &SliderWidget::interactable)
                                .custom("changed", "bindings", bindingsField(&SliderWidget::changed))
                                .op("setValue", &SliderWidget::setValue)
                                .build();
    return s;
}

// Puts the loaded value through the same limits as later ones and places the handle. If that
// alters the value, the `changed` bindings run here already.
void SliderWidget::Awake() {
    setValue(value);
}

void SliderWidget::setValue(float v) {
    // minValue may lie above maxValue, for a slider that runs backwards; std::clamp needs its
    // lower bound first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding, so small pointer moves within one whole step run
    // nothing: at value 3 with wholeNumbers, 3.2 rounds to 3 again.
    const bool changed_now = v != value;
    value = v;
    // Done even when the value is unchanged, because Awake relies on it to place the handle for a
    // loaded value that was already valid.
    placeHandle();
    // Last, so the bindings see the new value and handle. One that sets the same value again finds
    // no change and goes no further.
    if (changed_now) runBindings(changed);
}

void SliderWidget::setFromPointer(Vec2 world) {
    if (!interactable || !object()) return;
    // The inverse undoes the object's position, turn and scale, leaving a point measured from its
    // centre; hence the 0.5 added below.
    const Vec2 local = object()->worldTransform().inverse().apply(world);
    const Vec2 size = object()->size();
    float t = 0.5f;
    // Vertical sliders grow upwards: screen y runs down.
    if (vertical) t = size.y > 0 ? 0.5f - local.y / size.y : 0.5f;
    else t = size.x > 0 ? 0.5f + local.x / size.x : 0.5f;
    // On a slider 200 wide, local x 50 gives t = 0.75, so a range of 0 to 10 gives 7.5. Points
    // past either end count as that end.
    setValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void SliderWidget::placeHandle() {
    // The position set below is relative to the parent, so only a direct child of the slider is
    // moved.
    if (!handle || !object() || handle->parent() != object()) return;
    const float span = maxValue - minValue;
    // The inverse of setFromPointer: 7.5 in 0 to 10 gives 0.75, which is x 50 at width 200. An
    // empty range would divide by zero, so it takes the start.
    const float t = span != 0.0f ? (value - minValue) / span : 0.0f;
    const Vec2 size = object()->size();
    if (vertical) handle->setLocalPosition({0.0f, (0.5f - t) * size.y});
    else handle->setLocalPosition({(t - 0.5f) * size.x, 0.0f});
}

const Schema& Scrollbar::schemaTable() {
    static const Schema s = SchemaOf<Scrollbar>("Scrollbar")
                                .field("value", &Scrollbar::value)
                                .field("barSize", &Scrollbar::barSize)
                                .field("vertical", &Scrollbar::vertical)
                                .op("setValue", &Scrollbar::setValue)
                                .build();
    return s;
}

}  // namespace engine
