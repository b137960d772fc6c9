// The logo screen: the Play button appears ten seconds of game time after the scene starts.
#pragma once

#include "platform/component.h"
#include "platform/widgets.h"

class Logo_Scene : public engine::Component {
    ENGINE_COMPONENT(Logo_Scene)
public:
    engine::ButtonWidget* Play = nullptr;

    void Start() override;
    void Active_Play();
};
