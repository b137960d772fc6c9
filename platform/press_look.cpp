// The pressed look of a button.
#include "platform/press_look.h"

#include "platform/scene.h"
#include "platform/widgets.h"

namespace engine {

// Moves the one pressed look between buttons: the old hold on the scene's cues is released before
// the new button is judged, so a refused press still clears it.
void PressLook::press(SceneObject* button) {
    release();
    const ButtonWidget* b = button ? button->get<ButtonWidget>() : nullptr;
    if (!b || !b->interactable || !button->activeInHierarchy()) return;
    _button = button;
    button->scene().cues().hold(*button, LookKind::Pressed);
}

void PressLook::release() {
    if (_button) _button->scene().cues().release(*_button, LookKind::Pressed);
    forget();
}

}  // namespace engine
