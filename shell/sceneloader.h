// Loads a scene by build index behind the loading screen, polling the load once per frame.
#pragma once

#include "platform/component.h"
#include "platform/routine.h"

class sceneloader : public engine::Component {
    ENGINE_COMPONENT(sceneloader)
public:
    void NextScene(int sceneId);

private:
    engine::Routine LoadYourAsyncScene();

    int sId = 0;
    engine::SceneObject* loadingScreen = nullptr;
};
