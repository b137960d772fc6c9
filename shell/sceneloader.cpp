// Scene loading behind the loading screen.
#include "shell/sceneloader.h"

#include "platform/engine.h"
#include "platform/scene.h"
#include "shell/progress_bar.h"

const engine::Schema& sceneloader::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<sceneloader>("sceneloader")
                                        .state("sId", &sceneloader::sId)
                                        .field("loadingScreen", &sceneloader::loadingScreen)
                                        .field("progressFill", &sceneloader::progressFill)
                                        .op("NextScene", &sceneloader::NextScene)
                                        .build();
    return s;
}

// Every call starts a routine of its own, even while an earlier load is pending.
void sceneloader::NextScene(int sceneId) {
    sId = sceneId;
    engine::setActive(loadingScreen, true);
    if (engine::Engine* e = engine()) e->startRoutine(LoadYourAsyncScene());
}

// The first step runs inside NextScene, so it reads the index just stored. The loading screen
// stays up: the loaded scene replaces it along with everything else here, so the bar is only
// touched while the load is not done (once it is, this scene is gone).
engine::Routine sceneloader::LoadYourAsyncScene() {
    engine::Engine* e = engine();
    if (!e) co_return;
    const std::shared_ptr<engine::SceneLoad> load = e->loadSceneAsync(sId);
    while (!load->isDone()) {
        shell::showFill(progressFill, load->progress());
        co_await engine::NextFrame{};
    }
}
