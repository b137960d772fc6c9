// The record on each of the dot puzzle's 27 dots: selected dots show at 0.6 of their size.
#pragma once

#include "platform/component.h"

class Dot_Button_ID : public engine::Component {
    ENGINE_COMPONENT(Dot_Button_ID)
public:
    int Button_ID = 0;  // the dot's number, for the scene's own bookkeeping
    bool Clicked = false;

    void Click();
    void reset();
};
