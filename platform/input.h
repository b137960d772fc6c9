// Input layers: what lies over the scene takes the player's input before the scene does. The
// engine offers every pointer event and key to its layers, the top one first; an event that
// no layer takes goes to the scene (pointer dispatch, key triggers). A layer that covers the
// app (a full-screen advert) holds game time still while it is up, and when it opens over a
// press or a drag the engine cancels it, so nothing beneath acts on a release it never sees.
#pragma once

#include <string>

#include "platform/pointer.h"

namespace engine {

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
