// The pressed look of a button.
#include "platform/press_look.h"

#include "platform/scene.h"
#include "platform/widgets.h"

namespace engine {

void PressLook::press(SceneObject* button) {
    release();
    const ButtonWidget* b = button ? button->get<ButtonWidget>() : nullptr;
    if (!b || !b->interactable || !button->activeInHierarchy()) return;
    _button = button;
    _rest_scale = button->localScale();
    _set_scale = _rest_scale * kScale;
    button->setLocalScale(_set_scale);
    _image = button->get<ImageWidget>();
    if (_image) {
        _rest_colour = _image->colour;
        _image->colour.r *= kShade;
        _image->colour.g *= kShade;
        _image->colour.b *= kShade;
        _set_colour = _image->colour;
    }
}

void PressLook::release() {
    if (!_button) return;
    if (_button->localScale() == _set_scale) _button->setLocalScale(_rest_scale);
    // Only the channels the look darkened: a fade may have moved the opacity meanwhile.
    if (_image && _image->colour.r == _set_colour.r && _image->colour.g == _set_colour.g &&
        _image->colour.b == _set_colour.b) {
        _image->colour.r = _rest_colour.r;
        _image->colour.g = _rest_colour.g;
        _image->colour.b = _rest_colour.b;
    }
    forget();
}

}  // namespace engine
