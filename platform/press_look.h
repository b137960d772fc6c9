// The pressed look of a button: while a press that can still click a button is held on it, the
// button draws a little smaller and its image darker, so the player sees what the release will
// press. The look is presentation (platform/cues.h, LookKind::Pressed): the button's scale and
// colour are never changed, so the click and its hit test see the button as it is. The look
// goes when the press is released or turns into a drag, when a window or an advert ends the
// press, and it is forgotten with its button.
#pragma once

namespace engine {

class SceneObject;

class PressLook {
public:
    // Shows the look on `button` (an interactable ButtonWidget's object showing in the
    // scene); anything else, or null, shows nothing. A look already shown goes first.
    void press(SceneObject* button);
    void release();
    // The button is going away, or its scene is: its scene's cues forget it themselves.
    void forget() { _button = nullptr; }
    void forget(const SceneObject& o) {
        if (_button == &o) forget();
    }
    const SceneObject* pressed() const { return _button; }

private:
    SceneObject* _button = nullptr;
};

}  // namespace engine
