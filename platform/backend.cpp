// The main loop's one turn.
#include "platform/backend.h"

#include "platform/engine.h"

namespace engine {

bool stepFrame(Engine& engine, Backend& backend) {
    if (engine.quitRequested() || !backend.pump(engine)) return false;
    const float dt = backend.frameDelta();
    if (backend.suspended()) return true;  // the game clock stands still in the background
    engine.frame(dt);
    backend.present(engine);
    return !engine.quitRequested();
}

}  // namespace engine
