// The pressed look of a button: while a press that can still click a button is held on it, the
// button draws a little smaller and its image darker, so the player sees what the release will
// press. The look goes before the click runs, so that what the click does to the button's
// scale or colour (a stud shrinking as it is chosen) is what stays; it goes too when the press
// turns into a drag, when a window or an advert ends the press, and it is forgotten with its
// button. Only the look's own change is undone: a scale or colour that something else set
// meanwhile stays as that code set it.
#pragma once

#include "platform/types.h"

namespace engine {

class SceneObject;
class ImageWidget;

class PressLook {
public:
    static constexpr float kScale = 0.92f;  // of the button's own scale
    static constexpr float kShade = 0.8f;   // on its image's red, green and blue

    // Shows the look on `button` (an interactable ButtonWidget's object showing in the
    // scene); anything else, or null, shows nothing. A look already shown goes first.
    void press(SceneObject* button);
    // Puts the button back as it was, unless something else changed it meanwhile.
    void release();
    // The button is going away, or its scene is: nothing is put back.
    void forget() { *this = {}; }
    void forget(const SceneObject& o) {
        if (_button == &o) forget();
    }
    const SceneObject* pressed() const { return _button; }

private:
    SceneObject* _button = nullptr;
    ImageWidget* _image = nullptr;
    Vec2 _rest_scale, _set_scale;
    Colour _rest_colour, _set_colour;
};

}  // namespace engine
