// The record on each target mark of the swap puzzles: the symbol that belongs there.
#pragma once

#include "platform/component.h"

class FlowerScript : public engine::Component {
    ENGINE_COMPONENT(FlowerScript)
public:
    int flowerColorId = 0;
};
