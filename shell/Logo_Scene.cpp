// The logo screen.
#include "shell/Logo_Scene.h"

#include "platform/engine.h"
#include "platform/scene.h"

namespace {
constexpr float kPlayDelay = 10.0f;  // seconds of game time
}

const engine::Schema& Logo_Scene::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<Logo_Scene>("Logo_Scene")
                                        .field("Play", &Logo_Scene::Play)
                                        .op("Active_Play", &Logo_Scene::Active_Play)
                                        .defers("Active_Play")
                                        .build();
    return s;
}

void Logo_Scene::Start() {
    if (engine::Engine* e = engine()) e->schedule(*this, "Active_Play", kPlayDelay);
}

void Logo_Scene::Active_Play() {
    engine::setActive(Play, true);
}
