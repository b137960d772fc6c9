// The room's test fixture: an engine on recording services with a fake advertising service,
// and the room fixture scene (tests/fixtures/room_main.json), in which every field of
// Main_Script is bound to an object of the field's own name.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/kinds.h"
#include "backends/headless/headless.h"
#include "platform/engine.h"
#include "platform/loader.h"
#include "platform/widgets.h"
#include "room/Main_Script.h"

namespace room_testing {

// An advert whose readiness the test sets; it counts how often it was shown.
class FakeAdvert final : public engine::Advert {
public:
    bool loaded = true;
    int shows = 0;
    int loads = 0;
    void subscribe(engine::AdEvent, Handler) override {}
    void load(const engine::AdRequest&) override { ++loads; }
    bool isLoaded() const override { return loaded; }
    void show() override { ++shows; }
    void destroy() override {}
};

class FakeAds final : public engine::AdService {
public:
    std::vector<std::shared_ptr<FakeAdvert>> interstitials, rewarded;
    bool full_screen = false;  // a full-screen advert covers the app

    std::shared_ptr<engine::Advert> createBanner(const std::string&, engine::AdSize,
                                                 engine::BannerPosition) override {
        return std::make_shared<FakeAdvert>();
    }
    std::shared_ptr<engine::Advert> createInterstitial(const std::string&) override {
        return interstitials.emplace_back(std::make_shared<FakeAdvert>());
    }
    std::shared_ptr<engine::Advert> createRewarded(const std::string&) override {
        return rewarded.emplace_back(std::make_shared<FakeAdvert>());
    }
    void pump(double) override {}
    bool fullScreenShowing() const override { return full_screen; }

    int interstitialShows() const {
        int n = 0;
        for (const auto& a : interstitials) n += a->shows;
        return n;
    }
    int rewardedShows() const {
        int n = 0;
        for (const auto& a : rewarded) n += a->shows;
        return n;
    }
};

inline std::string fixtureText(const std::string& name) {
    std::ifstream in(std::string(ESCAPE_TEST_DIR) + "/fixtures/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr engine::Colour kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

struct Room {
    engine::Log log;
    headless::RecordingAudio audio;
    FakeAds ads;
    std::unique_ptr<engine::Engine> engine;
    Main_Script* ms = nullptr;

    // Loads `json` (the room fixture when empty) and, with `start`, runs one frame so that
    // Start has run. Hints ask `planner`, when there is one.
    // `file` is the name the scene is known by (a planner plans the file of that name).
    explicit Room(const std::string& json = {}, bool start = true, engine::Planner* planner = nullptr,
                  const std::string& file = "room_test.json") {
        log.setEcho(false);
        engine::Services s;
        s.log = &log;
        s.audio = &audio;
        s.ads = &ads;
        s.planner = planner;
        engine = std::make_unique<engine::Engine>(app::registry(), s, std::vector<std::string>{});
        engine::LoadResult r = engine::SceneLoader::loadText(
            json.empty() ? fixtureText("room_main.json") : json, file, app::registry());
        for (const auto& f : r.faults)
            if (!f.unbound) ADD_FAILURE() << f.text();
        if (!r.scene) throw std::runtime_error("scene did not load");
        engine->setScene(std::move(r.scene));
        ms = dynamic_cast<Main_Script*>(engine->scene()->single("Main_Script"));
        if (!ms) throw std::runtime_error("no Main_Script");
        if (start) frames(1);
    }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }
    // Runs frames until `seconds` of game time have passed.
    void run(double seconds, float dt = kFrame) {
        const double until = engine->clock().time() + seconds - 1e-6;
        while (engine->clock().time() < until) engine->frame(dt);
    }

    engine::SceneObject& obj(const std::string& name) const {
        engine::SceneObject* o = engine->scene()->find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    engine::ImageWidget& img(const std::string& name) const { return *obj(name).get<engine::ImageWidget>(); }
    engine::TextLabel& label(const std::string& name) const { return *obj(name).get<engine::TextLabel>(); }
    engine::ButtonWidget& button(const std::string& name) const {
        return *obj(name).get<engine::ButtonWidget>();
    }
    bool active(const std::string& name) const { return obj(name).activeInHierarchy(); }
    std::size_t played(const std::string& source) const { return audio.count(source); }

    // A field of Main_Script as scripts read it (private state included).
    engine::FieldValue field(const std::string& name) const {
        const engine::FieldDesc* f = ms->schema().field(name);
        if (!f) throw std::runtime_error("no field " + name);
        return f->get(*ms);
    }
    bool finished() const { return std::get<bool>(field("finished")); }
    int dummyIntTimer() const { return std::get<int>(field("dummyIntTimer")); }

    // Puts the named icons into Slots and refreshes the strip.
    void hold(const std::vector<std::string>& icons) {
        ms->Slots.clear();
        for (const auto& name : icons) ms->Slots.push_back(&img(name));
        ms->add_Sprite();
    }

    // Copies of the glow template spawned so far and still in the scene.
    int glows() const {
        int n = 0;
        for (engine::SceneObject* o : engine->scene()->ordered()) n += o->name().rfind("Pickup_Glow#", 0) == 0;
        return n;
    }
    // Runs an operation of Main_Script by its scene name, as a binding would.
    void op(const std::string& name) {
        if (!ms->call(name)) ADD_FAILURE() << "no operation " << name;
    }

    bool logged(const std::string& line) const {
        for (const auto& l : log.lines())
            if (l == line) return true;
        return false;
    }
};

}  // namespace room_testing
