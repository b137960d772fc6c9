// A label that shows another label's text: the credits repeat the escape's final time, which
// the escape writes on its own wall.
#pragma once

#include "platform/component.h"
#include "platform/widgets.h"

class TextMirror : public engine::Component {
    ENGINE_COMPONENT(TextMirror)
public:
    engine::TextLabel* source = nullptr;
    // The label that shows the copy: this object's own when unset. Another object's label is
    // a line of its own, shown only while there is text to copy, so that no empty line stands
    // in for a text not yet written (the credits before any escape).
    engine::TextLabel* target = nullptr;

    // Copies the source's text in every frame this object is shown, so the copy is right
    // whenever it can be seen, whoever changed the source.
    void Update() override;
};
