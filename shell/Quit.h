// Quits the app at once; any confirmation is the exit warning's, in the scene.
#pragma once

#include "platform/component.h"

class Quit : public engine::Component {
    ENGINE_COMPONENT(Quit)
public:
    void exit();
};
