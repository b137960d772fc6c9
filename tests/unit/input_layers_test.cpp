// Input layers: events go to the top layer first and to the scene only when no layer takes
// them; a covering layer holds game time and ends a press it opens over; the adverts are one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"
#include "platform/input.h"
#include "probe.h"

using engine::PointerEvent;
using engine::Vec2;
using testing_support::Probe;
using testing_support::probeRegistry;
using testing_support::TestEngine;

namespace {

// Both handlers write to the journal before they answer, so it shows which layers were asked even
// when they refuse. They use the pointer unchecked: journal must be set before the layer gets its
// first event.
struct Layer final : engine::InputLayer {
    std::string name;
    bool take_pointer = false, take_keys = false, covering = false;
    std::vector<std::string>* journal = nullptr;

    bool pointer(const PointerEvent&) override {
        journal->push_back(name + " pointer");
        return take_pointer;
    }
    bool key(const std::string& k) override {
        journal->push_back(name + " " + k);
        return take_keys;
    }
    bool covers() const override { return covering; }
};

// The two outcomes record different letters in P's Probe, "a" for a click on B and "b" for Escape,
// so one list tells which of the events reached the scene and in what order.
const char* kScene = R"({"objects": [
  {"name": "P", "components": {"Probe": {}}},
  {"name": "B", "pos": [100, 100], "size": [50, 50], "components": {"ButtonWidget": {"click": ["Probe.a"]}}},
  {"name": "K", "components": {"KeyTrigger": {"key": "Escape", "press": ["Probe.b"]}}}]})";

Probe& probe(TestEngine& t) { return *t.obj("P").get<Probe>(); }

}  // namespace

TEST(InputLayers, TheTopLayerFirstAndTheSceneOnlyWhatNoneTook) {
    struct Case {
        const char* what;
        // One flag sets a layer's answer for pointer and key alike.
        bool top_takes, bottom_takes;
        // A click arrives as two pointer events, a press and a release. When nobody above takes
        // them the journal therefore has six entries; when the top layer takes them it has three,
        // and "bottom" is never named.
        std::vector<std::string> journal;  // of one click and one Escape
        std::vector<std::string> scene_calls;
    };
    const Case cases[] = {
        {"no layer takes", false, false,
         {"top pointer", "bottom pointer", "top pointer", "bottom pointer", "top Escape", "bottom Escape"},
         {"a", "b"}},
        {"the bottom one takes", false, true,
         {"top pointer", "bottom pointer", "top pointer", "bottom pointer", "top Escape", "bottom Escape"},
         {}},
        {"the top one takes", true, false, {"top pointer", "top pointer", "top Escape"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEngine t(probeRegistry());
        t.load(kScene);
        std::vector<std::string> journal;
        Layer bottom, top;
        bottom.name = "bottom";
        top.name = "top";
        // One journal for both layers, so that it records the order in which they were asked and
        // not just that they were.
        bottom.journal = top.journal = &journal;
        bottom.take_pointer = bottom.take_keys = c.bottom_takes;
        top.take_pointer = top.take_keys = c.top_takes;
        // The layer pushed last is on top, so these two lines decide the order the journal is
        // checked for.
        t.engine->pushLayer(bottom);
        t.engine->pushLayer(top);
        t.click({100, 100});
        t.engine->key("Escape");
        t.frames(1);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(probe(t).calls, c.scene_calls);
        // The engine works with the pushed object itself, not a copy. The layers are locals
        // declared after the engine and so are destroyed before it; taking them off here keeps it
        // from holding a dead layer.
        t.engine->removeLayer(top);
        t.engine->removeLayer(bottom);
    }
}

// A press held when a covering layer opens ends there: its release, after the layer has
// gone, clicks nothing, and the next press clicks as usual.
TEST(InputLayers, ACoveringLayerEndsThePressItOpensOverAndTimeRunsOn) {
    TestEngine t(probeRegistry());
    t.load(kScene);
    std::vector<std::string> journal;
    Layer cover;
    cover.name = "cover";
    cover.journal = &journal;
    t.engine->pushLayer(cover);
    t.engine->pointerDown({100, 100});
    t.frames(1);
    // The press is already down on the button when the pushed layer starts to cover, and it is the
    // frames run next that let the engine find this out and end the press.
    cover.covering = true;
    const float before = t.engine->clock().time();
    t.frames(3);
    EXPECT_GT(t.engine->clock().time(), before) << "game time runs on behind a covering layer";
    // Uncovered before the release, and never taking events, the layer cannot be what stops this
    // pointerUp. Only the press having ended earlier explains the missing click.
    cover.covering = false;
    t.engine->pointerUp({100, 100});
    t.frames(1);
    EXPECT_TRUE(probe(t).calls.empty()) << "a press the layer cut off is no click";
    t.click({100, 100});
    EXPECT_EQ(probe(t).calls, (std::vector<std::string>{"a"}));
    EXPECT_GT(t.engine->clock().time(), before);
    t.engine->removeLayer(cover);
}

// The adverts' layer: the banner takes the press on it; a full-screen advert every event,
// Back closing it rather than reaching the scene's Escape.
TEST(InputLayers, TheAdvertsAreTheTopLayer) {
    // The create methods return null because no advert object is needed: the engine learns all
    // that matters here from fullScreenShowing, click and back.
    struct BannerAds final : engine::AdService {
        bool full = false;
        int clicks = 0, backs = 0;
        std::shared_ptr<engine::Advert> createBanner(const std::string&, engine::AdSize,
                                                     engine::BannerPosition) override { return nullptr; }
        std::shared_ptr<engine::Advert> createInterstitial(const std::string&) override { return nullptr; }
        std::shared_ptr<engine::Advert> createRewarded(const std::string&) override { return nullptr; }
        void pump(double) override {}
        bool fullScreenShowing() const override { return full; }
        bool click(Vec2 p) override {
            // Counted before the answer is known, so a press that goes on to the scene counts too.
            ++clicks;
            return full || p.y > 1000.0f;  // a banner along the foot
        }
        // The answer is true even with nothing showing, so the last Escape below can reach the
        // scene only if the engine disregards back() once full is false.
        bool back() override {
            ++backs;
            full = false;
            return true;
        }
    } ads;
    engine::Log log;
    log.setEcho(false);
    engine::Services s;
    s.log = &log;
    s.ads = &ads;
    engine::Engine e(probeRegistry(), s, {});
    e.setScene(engine::SceneLoader::loadText(kScene, "t.json", probeRegistry()).scene);
    auto tap = [&](Vec2 p) {
        e.pointerDown(p);
        e.frame(0.1f);
        e.pointerUp(p);
        e.frame(0.1f);
    };
    Probe& p = *e.scene()->find("P")->get<Probe>();
    // At y 1050 the banner takes the press (1050 > 1000); at y 100 it does not, and the button
    // runs "a". Two taps make two clicks, so the release is not offered to the service.
    tap({100, 1050});
    tap({100, 100});
    EXPECT_EQ(p.calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(ads.clicks, 2);

    // The same spot that just clicked the button is now taken by the advert, so the calls stay as
    // they were.
    ads.full = true;
    tap({100, 100});
    e.key("Escape");
    e.frame(0.1f);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(ads.backs, 1);
    e.key("Escape");
    e.frame(0.1f);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"a", "b"})) << "with the advert gone, Escape is the scene's";
}
