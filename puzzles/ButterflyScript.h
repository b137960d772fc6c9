// The record on each symbol piece of the swap puzzles: the position it stands on (exchanged
// by a swap) and its own symbol.
#pragma once

#include "platform/component.h"

class ButterflyScript : public engine::Component {
    ENGINE_COMPONENT(ButterflyScript)
public:
    int butterflyId = 0;       // the position's id; never 0, which marks an empty selection
    int butterflyColorId = 0;  // the piece's symbol
};
