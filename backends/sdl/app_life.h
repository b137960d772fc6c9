// Whether the app plays, stands still in the background (minimised, hidden, behind another
// app) or was closed, as the window's events say (events.h). What goes with a change (sound
// paused, the time away not counted, the window drawn whole again) is the window's to do.
#pragma once

#include "backends/sdl/events.h"

namespace sdl {

class AppLife {
public:
    // Takes in what an event asked; true when the app went to or came back from the background.
    bool apply(WindowAsk ask) {
        switch (ask) {
            case WindowAsk::Close: _closed = true; return false;
            case WindowAsk::Background: return change(true);
            case WindowAsk::Foreground: return change(false);
            default: return false;
        }
    }
    bool closed() const { return _closed; }
    bool suspended() const { return _suspended; }

private:
    bool change(bool suspended) {
        if (suspended == _suspended) return false;
        _suspended = suspended;
        return true;
    }

    bool _closed = false;
    bool _suspended = false;
};

}  // namespace sdl
