// A toast: a short line that shows over everything for a few seconds of real time and fades
// out, then hides itself. It says something in passing (a link being opened, a lock waiting for
// its clue) and takes no presses. Its object carries the image and the label it shows.
#pragma once

#include <string>

#include "platform/component.h"

namespace engine {

class Toast : public Component {
    ENGINE_COMPONENT(Toast)
public:
    static constexpr float kSeconds = 2.5f;
    static constexpr float kFade = 0.5f;
    float seconds = kSeconds;  // real time shown, the last `fade` of it fading
    float fade = kFade;

    // Shows `text` from now, in place of whatever the toast showed.
    void show(const std::string& text);
    // Hides the toast once its fade has run out.
    void Update() override;
};

}  // namespace engine
