// The window system's events translated into the engine's calls: mouse and touch through the
// letterbox into canvas pixels, the one finger that drives the pointer, Escape and the phone's
// Back as the "Escape" key; and what the window itself must do about the rest (close, go to or
// come back from the background, draw whole again). No window is needed: a test feeds it
// events it made.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/types.h"

namespace sdl {

// Where the engine's input goes (the engine itself, or a test's record of it).
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void pointerDown(engine::Vec2 canvas) = 0;
    virtual void pointerMove(engine::Vec2 canvas) = 0;
    virtual void pointerUp(engine::Vec2 canvas) = 0;
    virtual void pointerLeave() = 0;
    virtual void key(const std::string& name) = 0;
};

// What an event asks of the window beside any input it carried.
enum class WindowAsk { Nothing, Close, Background, Foreground, Redraw };

class EventTranslator {
public:
    // `scripted`: a walkthrough is the only player, so the window system's pointer, touch and
    // keys are dropped (WindowOptions::scripted).
    explicit EventTranslator(bool scripted = false) : _scripted(scripted) {}

    // Hands the event's input to `to`, mapped from a window `window_w` x `window_h` points in
    // size; says what else the window must do.
    WindowAsk translate(const SDL_Event& e, int window_w, int window_h, InputSink& to);

private:
    bool _scripted;
    // The one finger that drives the pointer; others are ignored until it lifts.
    bool _finger_down = false;
    SDL_FingerID _finger = 0;
};

}  // namespace sdl
