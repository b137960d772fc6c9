// The logo screen: the Play button appears ten seconds of game time after the scene starts,
// and until it does a bar fills over those ten seconds, so the wait reads as progress.
#pragma once

#include "platform/component.h"
#include "platform/widgets.h"

class Logo_Scene : public engine::Component {
    ENGINE_COMPONENT(Logo_Scene)
public:
    engine::ButtonWidget* Play = nullptr;
    // The bar shown while Play is hidden, and its fill (see shell/progress_bar.h).
    engine::SceneObject* Play_Progress = nullptr;
    engine::SceneObject* Play_Progress_Fill = nullptr;

    void Start() override;
    // Fills the bar by the game time since Start: the same ten seconds the deferred call
    // counts, so the bar is full as Play shows, at any frame rate.
    void Update() override;
    void Active_Play();

private:
    double _started = 0.0;  // game time at Start
};
