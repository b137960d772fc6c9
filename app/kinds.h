// The registry of every component kind the game's scenes may use.
#pragma once

#include "platform/component.h"

namespace app {

// The engine's widgets and all of the game's components.
const engine::Registry& registry();

}  // namespace app
