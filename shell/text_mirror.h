// A label that shows another label's text: the credits repeat the escape's final time, which
// the escape writes on its own wall.
#pragma once

#include "platform/component.h"
#include "platform/widgets.h"

class TextMirror : public engine::Component {
    ENGINE_COMPONENT(TextMirror)
public:
    engine::TextLabel* source = nullptr;

    // Copies the source's text onto this object's label in every frame the object is shown,
    // so the copy is right whenever it can be seen, whoever changed the source.
    void Update() override;
};
