// The logo screen.
#include "shell/Logo_Scene.h"

#include "platform/engine.h"
#include "platform/scene.h"
#include "shell/progress_bar.h"

namespace {
constexpr float kPlayDelay = 10.0f;  // seconds of game time
}

const engine::Schema& Logo_Scene::schemaTable() {
    // Built once, on the first call; the operation name here has to match the text Start passes to
    // schedule.
    static const engine::Schema s = engine::SchemaOf<Logo_Scene>("Logo_Scene")
                                        .field("Play", &Logo_Scene::Play)
                                        .field("Play_Progress", &Logo_Scene::Play_Progress)
                                        .field("Play_Progress_Fill", &Logo_Scene::Play_Progress_Fill)
                                        .op("Active_Play", &Logo_Scene::Active_Play)
                                        .defers("Active_Play")
                                        .build();
    return s;
}

void Logo_Scene::Start() {
    engine::Engine* e = engine();
    if (!e) return;
    // Update subtracts this, so the bar starts empty even if the clock is already past zero.
    _started = e->clock().time();
    shell::showFill(Play_Progress_Fill, 0.0f);
    e->schedule(*this, "Active_Play", kPlayDelay);
}

void Logo_Scene::Update() {
    engine::Engine* e = engine();
    // Once Active_Play has hidden the bar, this returns early and the wake request below is no
    // longer made.
    if (!e || !Play_Progress || !Play_Progress->activeInHierarchy()) return;
    // Four seconds after Start this gives 4 / 10 = 0.4; a frame later than ten seconds with the
    // bar still active gives more than 1.
    shell::showFill(Play_Progress_Fill, static_cast<float>((e->clock().time() - _started) / kPlayDelay));
    // The bar moves every frame: a window must not wait for input meanwhile.
    e->wakeAt(e->clock().time());
}

// Play takes the bar's place.
void Logo_Scene::Active_Play() {
    engine::setActive(Play, true);
    engine::setActive(Play_Progress, false);
}
