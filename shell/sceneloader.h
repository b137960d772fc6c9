// Loads a scene by build index behind the loading screen, polling the load once per frame and
// showing how far it has come on the loading screen's bar.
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
    engine::SceneObject* progressFill = nullptr;  // the loading screen bar's fill (shell/progress_bar.h)
};
