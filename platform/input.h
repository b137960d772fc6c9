// Input layers: what lies over the scene takes the player's input before the scene does. The
// engine offers every pointer event and key to its layers, the top one first; an event that
// no layer takes goes to the scene (pointer dispatch, key triggers). A layer that covers the
// app (a full-screen advert) holds game time still while it is up, and when it opens over a
// press or a drag the engine cancels it, so nothing beneath acts on a release it never sees.
#pragma once

#include <string>

#include "platform/pointer.h"

namespace engine {

// Watches the player's input as it reaches the engine, before any layer or the scene sees it,
// and the asynchronous scene swaps that shift when later input lands (a session recorder).
// Every call comes on the main thread, between or inside frames, in the order the events
// were given; the observer must not call the engine back.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void pointer(const PointerEvent& e) = 0;
    virtual void key(const std::string& name) = 0;
    // A scene was asked for in the background (it arrives some frames later).
    virtual void sceneRequested() {}
    // An asked-for scene is about to replace the current one, at the start of a frame.
    virtual void sceneSwapping() {}
};

class InputLayer {
public:
    virtual ~InputLayer() = default;
    // True when the layer took the event: the layers beneath and the scene never see it.
    virtual bool pointer(const PointerEvent& e) = 0;
    virtual bool key(const std::string& name) = 0;
    // True while the layer covers the whole app.
    virtual bool covers() const = 0;
};

}  // namespace engine
