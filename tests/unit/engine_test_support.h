// Small helpers for engine tests: an engine on recording services and scenes from JSON text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/headless/headless.h"
#include "platform/engine.h"
#include "platform/loader.h"
#include "platform/widgets.h"
#include "probe.h"

namespace testing_support {

struct TestEngine {
    engine::Log log;
    headless::RecordingAudio audio;
    headless::RecordingLinks links;
    std::unique_ptr<engine::Engine> engine;

    const engine::Registry& registry;

    // Engine tests run on the engine's own kinds and the probe, never the game's; a game test
    // passes the game's registry.
    explicit TestEngine(const engine::Registry& r = probeRegistry(),
                        std::vector<std::string> build = {})
        : registry(r) {
        log.setEcho(false);
        engine::Services s;
        s.log = &log;
        s.audio = &audio;
        s.links = &links;
        engine = std::make_unique<engine::Engine>(registry, s, std::move(build));
    }

    // Loads a scene from JSON text; fails the test on any load error.
    engine::Scene& load(const std::string& json) {
        return use(engine::SceneLoader::loadText(json, "test.json", registry));
    }

    // Loads a scene file of tests/fixtures/; fails the test on any load error.
    engine::Scene& loadFixture(const std::string& fixture) {
        return use(engine::SceneLoader::loadFile(
            std::string(ESCAPE_TEST_DIR) + "/fixtures/" + fixture, registry));
    }

    engine::Scene& use(engine::LoadResult r) {
        for (const auto& f : r.faults)
            if (!f.unbound) ADD_FAILURE() << f.text();
        if (!r.scene) throw std::runtime_error("scene did not load");
        engine->setScene(std::move(r.scene));
        return *engine->scene();
    }

    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }

    engine::SceneObject& obj(const std::string& name) {
        engine::SceneObject* o = engine->scene()->find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }

    void click(engine::Vec2 p) {
        engine->pointerDown(p);
        frames(1);
        engine->pointerUp(p);
        frames(1);
    }
};

}  // namespace testing_support
