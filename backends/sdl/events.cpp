// Window system events to engine calls; see events.h.
#include "backends/sdl/events.h"

#include "backends/sdl/layout.h"

namespace sdl {

namespace {

bool isPlayerInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return true;
        case SDL_WINDOWEVENT: return e.window.event == SDL_WINDOWEVENT_LEAVE;
        default: return false;
    }
}

WindowAsk windowEvent(Uint8 event) {
    switch (event) {
        case SDL_WINDOWEVENT_CLOSE: return WindowAsk::Close;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: return WindowAsk::Background;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: return WindowAsk::Foreground;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowAsk::Redraw;
        default: return WindowAsk::Nothing;
    }
}

}  // namespace

WindowAsk EventTranslator::translate(const SDL_Event& e, int window_w, int window_h, InputSink& to) {
    if (_scripted && isPlayerInput(e)) return WindowAsk::Nothing;
    // Window points to the canvas; mouse and touch both go through here. A window of no area
    // maps nothing.
    const Letterbox box = Letterbox::fit(window_w, window_h);
    engine::Vec2 p;
    auto toCanvas = [&](float x, float y) {
        if (box.empty()) return false;
        p = box.toCanvas({x, y});
        return true;
    };
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: return WindowAsk::Close;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: return WindowAsk::Background;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: return WindowAsk::Foreground;
        // The textures drawn into are lost with the device: the next frame is drawn whole.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: return WindowAsk::Redraw;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && !_finger_down) to.pointerLeave();
            return windowEvent(e.window.event);
        case SDL_KEYDOWN:
            // The phone's Back key is Escape to the game.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                to.key("Escape");
            break;
        // Touch arrives as finger events; the mouse events SDL makes up from it are skipped so
        // that one tap is not two clicks.
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && toCanvas(e.motion.x, e.motion.y)) to.pointerMove(p);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!toCanvas(e.button.x, e.button.y)) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) to.pointerDown(p);
            else to.pointerUp(p);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            if (e.type == SDL_FINGERDOWN && !_finger_down) {
                _finger_down = true;
                _finger = e.tfinger.fingerId;
            } else if (!_finger_down || e.tfinger.fingerId != _finger) {
                break;
            }
            const bool mapped = toCanvas(e.tfinger.x * window_w, e.tfinger.y * window_h);
            if (e.type == SDL_FINGERUP) {
                _finger_down = false;
                if (mapped) to.pointerUp(p);
                // A lifted finger hovers over nothing.
                to.pointerLeave();
            } else if (mapped) {
                if (e.type == SDL_FINGERDOWN) to.pointerDown(p);
                else to.pointerMove(p);
            }
            break;
        }
        default: break;
    }
    return WindowAsk::Nothing;
}

}  // namespace sdl
