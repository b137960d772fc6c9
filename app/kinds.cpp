// The registry of component kinds: the engine's own and the game's. A scene file may name
// only the kinds registered here.
#include "app/kinds.h"

namespace app {

namespace {

engine::Registry build() {
    engine::Registry r;
    engine::Registry::addEngineKinds(r);
    // The game's kinds, one line each.
    return r;
}

}  // namespace

const engine::Registry& registry() {
    static const engine::Registry r = build();
    return r;
}

}  // namespace app
