// The simulated advertising service: latency and modes, events only through pump(), the
// full-screen adverts and their close button, the banner at the foot, dropped adverts, and
// game time running on behind a full-screen advert.
#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <string>
#include <vector>

#include "ads/interstialAD.h"
#include "app/kinds.h"
#include "backends/ads/simulated_service.h"
#include "backends/headless/headless.h"
#include "platform/engine.h"
#include "platform/loader.h"
#include "platform/widgets.h"

using simulated_ads::AdKind;
using simulated_ads::AdMode;
using simulated_ads::SimulatedAdConfig;
using simulated_ads::SimulatedAdService;
using engine::AdEvent;

namespace {

const char* eventName(AdEvent e) { return engine::adEventName(e); }

// Every event of an advert, as "event" or "event:message" or "reward:amount type".
std::shared_ptr<engine::Advert> listen(std::shared_ptr<engine::Advert> a, std::vector<std::string>& out) {
    // The handlers hold `out` by reference, so the vector must outlive the advert. They append in
    // the order the service delivers, giving lines such as "loaded", "failed:No fill" and
    // "reward:10 coins". The same advert is returned so that creating and listening fit in one
    // expression.
    for (AdEvent e : {AdEvent::Loaded, AdEvent::FailedToLoad, AdEvent::Opening, AdEvent::Closed,
                      AdEvent::LeavingApplication, AdEvent::FailedToShow, AdEvent::EarnedReward})
        a->subscribe(e, [e, &out](const std::string& m, const engine::AdReward& r) {
            std::string line = eventName(e);
            if (e == AdEvent::EarnedReward) line += ":" + engine::formatNumber(r.amount) + " " + r.type;
            else if (!m.empty()) line += ":" + m;
            out.push_back(line);
        });
    return a;
}

// Latencies are in seconds on the clock handed to pump(). Auto-close, reward and countdown keep
// their defaults, which the tests below rely on: no closing by itself, 10 coins, 5 seconds.
SimulatedAdConfig config(AdMode mode) {
    SimulatedAdConfig c;
    c.mode = mode;
    c.latency = 1.0;
    c.slow_latency = 12.0;
    c.failure_message = "No fill";
    return c;
}

// A full-screen advert of `kind`, requested at real time `now` and loaded a second later.
std::shared_ptr<engine::Advert> loaded(SimulatedAdService& s, AdKind kind, std::vector<std::string>& out,
                                       double now = 0.0) {
    // `now` must be the time of the last pump, or 0 for a new service, because a request is timed
    // from there: with now = 3.0 the pump at 4.0 is exactly when the answer falls due. The caller
    // has to keep the result, since a dropped advert leaves the service.
    auto a = listen(kind == AdKind::Rewarded ? s.createRewarded("unit-r") : s.createInterstitial("unit-i"), out);
    a->load({});
    s.pump(now + 1.0);
    return a;
}

}  // namespace

TEST(AdsService, LoadsAnswerAfterTheirModesLatencyAndOnlyThroughPump) {
    struct Case {
        AdMode mode;
        std::string unit;
        double answers_at;  // < 0: never
        std::string event;
        bool loaded;
    };
    // Failing takes the ordinary latency, not the slow one, and an empty unit identifier fails
    // even in Fill mode. None leaves the request unanswered.
    const Case cases[] = {
        {AdMode::Fill, "unit", 1.0, "loaded", true},
        {AdMode::Slow, "unit", 12.0, "loaded", true},
        {AdMode::Fail, "unit", 1.0, "failed:No fill", false},
        {AdMode::None, "unit", -1.0, "", false},
        {AdMode::Fill, "", 1.0, "failed:Missing ad unit identifier", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event + " at " + std::to_string(c.answers_at));
        SimulatedAdService s(config(c.mode));
        std::vector<std::string> events;
        auto a = listen(s.createInterstitial(c.unit), events);
        a->load({});
        EXPECT_TRUE(events.empty()) << "no handler runs inside load()";
        // Just short of the answer, at 0.95 or 11.95, nothing may have arrived; a mode that does
        // not answer is tried at 1000 instead and its case ends there.
        const double before = c.answers_at < 0 ? 1000.0 : c.answers_at - 0.05;
        s.pump(before);
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(a->isLoaded());
        if (c.answers_at < 0) continue;
        s.pump(c.answers_at);
        EXPECT_EQ(events, (std::vector<std::string>{c.event}));
        EXPECT_EQ(a->isLoaded(), c.loaded);
        s.pump(c.answers_at + 100.0);
        EXPECT_EQ(events.size(), 1u) << "one answer per request, no retry";
    }
}

TEST(AdsService, ANewRequestSupersedesOneInFlightAndALoadedAdvertStaysReady) {
    SimulatedAdService s(config(AdMode::Fill));
    std::vector<std::string> events;
    auto a = listen(s.createRewarded("unit"), events);
    a->load({});
    s.pump(0.5);
    a->load({});  // restarts: answers at 1.5, not 1.0
    // 1.2 lies past the first request's due time of 1.0 and short of the second's 1.5, so an event
    // here would mean the first had survived.
    s.pump(1.2);
    EXPECT_TRUE(events.empty());
    s.pump(1.5);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    a->load({});  // refreshing a ready advert keeps it ready meanwhile
    EXPECT_TRUE(a->isLoaded());
    s.pump(2.5);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "loaded"}));
}

TEST(AdsService, FullScreenAdvertsCoverTheAppUntilTheirCloseButton) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        SCOPED_TRACE(kind == AdKind::Rewarded ? "rewarded" : "interstitial");
        SimulatedAdService s(config(AdMode::Fill));
        std::vector<std::string> events;
        auto a = loaded(s, kind, events);
        events.clear();
        a->show();
        // The cover and the ready flag change inside show(), while the opening event waits for the
        // next pump. Closing below works the same way: the cover goes with the click, the event
        // arrives at 100.1.
        EXPECT_TRUE(s.fullScreenShowing()) << "covered from the moment it is shown";
        EXPECT_FALSE(a->isLoaded()) << "one advert, one showing";
        s.pump(1.1);
        EXPECT_EQ(events, (std::vector<std::string>{"opening"}));

        auto overlay = s.fullScreen();
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay->kind, kind);
        EXPECT_EQ(overlay->rect, (simulated_ads::Rect{0, 0, 1920, 1080}));

        EXPECT_TRUE(s.click({960, 540})) << "the advert takes every press";
        EXPECT_TRUE(s.fullScreenShowing()) << "only the close button closes it";
        // Far past the rewarded countdown, which ends at 6.0, so by now the reward has been
        // delivered and the close button exists. The overlay is therefore asked for again below;
        // the one taken at 1.1 predates the button.
        s.pump(100.0);
        EXPECT_TRUE(s.fullScreenShowing()) << "no closing by itself unless configured";
        // A rewarded advert's close button shows once its countdown is over.
        const simulated_ads::Rect close = s.fullScreen()->close_button;
        EXPECT_GT(close.w, 0.0f);
        EXPECT_TRUE(overlay->rect.contains({close.x, close.y}));

        EXPECT_TRUE(s.click({close.x + close.w / 2, close.y + close.h / 2}));
        EXPECT_FALSE(s.fullScreenShowing());
        EXPECT_FALSE(s.fullScreen());
        s.pump(100.1);
        const std::vector<std::string> closing =
            kind == AdKind::Rewarded ? std::vector<std::string>{"opening", "reward:10 coins", "closed"}
                                     : std::vector<std::string>{"opening", "closed"};
        EXPECT_EQ(events, closing);
        EXPECT_FALSE(s.click({960, 540})) << "nothing is up: the game takes the press";
    }
}

// Back (the phone's key, Escape) closes a full-screen advert as its close button does, reward
// included; with nothing up it is not the adverts' and reaches the game.
TEST(AdsService, BackClosesAFullScreenAdvertAndOnlyThen) {
    SimulatedAdService s(config(AdMode::Fill));
    std::vector<std::string> events;
    auto a = loaded(s, AdKind::Rewarded, events);
    EXPECT_FALSE(s.back()) << "loaded but not shown: Back is the game's";
    a->show();
    // This pump delivers the opening, which is then cleared. The advert is 0.1 s into its
    // countdown, so the reward that follows comes from closing it, not from the countdown ending.
    s.pump(1.1);
    events.clear();
    EXPECT_TRUE(s.back());
    EXPECT_FALSE(s.fullScreenShowing());
    s.pump(1.2);
    EXPECT_EQ(events, (std::vector<std::string>{"reward:10 coins", "closed"}));
    EXPECT_FALSE(s.back());
    s.pump(1.3);
    EXPECT_EQ(events.size(), 2u) << "a second Back closes nothing";
}

TEST(AdsService, ShowingWhatIsNotReadyFailsToShow) {
    SimulatedAdService s(config(AdMode::Fill));
    std::vector<std::string> events;
    auto a = listen(s.createRewarded("unit"), events);
    a->show();
    EXPECT_FALSE(s.fullScreenShowing());
    s.pump(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"failedToShow:The advert is not ready to be shown"}));
    events.clear();
    // b is ready at 1.1 and c at 2.1, each `now` being the time the service was last pumped to.
    // Both go on being ready, so the refusal of c below comes from b being up, and it costs c
    // nothing: c is still loaded afterwards.
    auto b = loaded(s, AdKind::Interstitial, events, 0.1);
    auto c = loaded(s, AdKind::Rewarded, events, 1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "loaded"}));
    events.clear();
    b->show();
    c->show();  // one full-screen advert at a time
    s.pump(2.5);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "failedToShow:Another advert is already showing"}));
    EXPECT_TRUE(c->isLoaded());
}

TEST(AdsService, AutoCloseAndCloseAllEndAFullScreenAdvert) {
    SimulatedAdConfig c = config(AdMode::Fill);
    // Shown at 1.0, the advert closes itself at 3.0, so it is still up at 2.9. That is before its
    // 5-second countdown would end, and the reward is still given ahead of the closing event.
    c.auto_close = 2.0;
    c.reward = {"gems", 2.5};
    SimulatedAdService s(c);
    std::vector<std::string> events;
    auto a = loaded(s, AdKind::Rewarded, events);
    a->show();
    s.pump(2.9);
    EXPECT_TRUE(s.fullScreenShowing());
    s.pump(3.0);
    EXPECT_FALSE(s.fullScreenShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward:2.5 gems", "closed"}));

    auto b = loaded(s, AdKind::Interstitial, events, 3.0);
    b->show();
    // Closed before a pump could deliver the opening. Both events are queued, and the pump at 4.1
    // hands them over in order.
    s.closeAll();
    EXPECT_FALSE(s.fullScreenShowing());
    s.closeAll();  // nothing up: nothing happens
    s.pump(4.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward:2.5 gems", "closed", "loaded",
                                                "opening", "closed"}));
}

TEST(AdsService, ADroppedAdvertHearsNothingMoreAndMemoryStaysFlat) {
    SimulatedAdService s(config(AdMode::Fill));
    std::vector<std::string> events;
    {
        // The inner scope drops the one reference while the request is in flight. The service must
        // not keep the advert alive: the pump at 5.0 is past the due time of 1.0 and still nothing
        // is heard. `events` is declared outside, so it outlives the handlers.
        auto a = listen(s.createRewarded("unit"), events);
        a->load({});
    }
    s.pump(5.0);
    EXPECT_TRUE(events.empty());
    // Dropped while up: the cover goes with it.
    auto b = loaded(s, AdKind::Interstitial, events, 5.0);
    b->show();
    b.reset();
    EXPECT_FALSE(s.fullScreenShowing());
    // Each advert is dropped at the end of its turn with a request pending, so one kept alive by
    // its own request would show in the count below.
    for (int i = 0; i < 1000; ++i) {
        auto c = s.createRewarded("unit");
        c->load({});
    }
    s.pump(10.0);
    EXPECT_EQ(s.liveAdverts(), 0u);
}

TEST(AdsService, TheBannerShowsAtTheFootOnceLoadedAndGoesWhenDestroyed) {
    SimulatedAdService s(config(AdMode::Fill));
    std::vector<std::string> events;
    auto smart = listen(s.createBanner("unit-b", engine::kSmartBanner, engine::BannerPosition::Bottom), events);
    smart->load({});
    EXPECT_FALSE(s.banner());
    s.pump(1.0);
    auto b = s.banner();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->rect, (simulated_ads::Rect{0, 990, 1920, 90})) << "smart size: the full width at the foot";
    EXPECT_EQ(b->unit_id, "unit-b");
    EXPECT_FALSE(b->text.empty());
    const auto* metrics = dynamic_cast<const engine::BannerMetrics*>(smart.get());
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->heightInPixels(), 90.0f);
    EXPECT_EQ(metrics->widthInPixels(), 1920.0f);
    EXPECT_FALSE(s.fullScreenShowing()) << "a banner covers nothing";

    // A press on it opens the advert, which leaves the app and comes back.
    EXPECT_FALSE(s.click({960, 900}));
    // The banner spans y 990 to 1080, so 1000 hits it while the press at 900 went to the game. One
    // pump delivers the whole visit, from opening to closed.
    EXPECT_TRUE(s.click({960, 1000}));
    s.pump(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));

    auto fixed = s.createBanner("unit-c", {320, 50}, engine::BannerPosition::Bottom);
    fixed->load({});
    s.pump(2.1);
    // Centred and flush with the foot: x = (1920 - 320) / 2 = 800 and y = 1080 - 50 = 1030. The
    // request was made at 1.1, so 2.1 is its due time.
    EXPECT_EQ(s.banner()->rect, (simulated_ads::Rect{800, 1030, 320, 50})) << "the newest banner is on top";
    fixed->destroy();
    smart->destroy();
    EXPECT_FALSE(s.banner());
    smart->load({});
    s.pump(10.0);
    EXPECT_FALSE(s.banner()) << "nothing brings a destroyed banner back";
    EXPECT_FALSE(smart->isLoaded());
}

TEST(AdsService, ModesReadFromText) {
    EXPECT_EQ(simulated_ads::parseAdMode("fill"), AdMode::Fill);
    EXPECT_EQ(simulated_ads::parseAdMode("fail"), AdMode::Fail);
    EXPECT_EQ(simulated_ads::parseAdMode("slow"), AdMode::Slow);
    EXPECT_EQ(simulated_ads::parseAdMode("none"), AdMode::None);
    EXPECT_FALSE(simulated_ads::parseAdMode("Fill"));
}

TEST(AdsService, NumbersInTheDefaultFormOfTheLogLines) {
    EXPECT_EQ(engine::formatNumber(10.0), "10");
    EXPECT_EQ(engine::formatNumber(2.5), "2.5");
    EXPECT_EQ(engine::formatNumber(0.1), "0.1");
    EXPECT_EQ(engine::formatNumber(90.0f), "90");
    // Widened to double, 0.1f is about 0.1000000015; the float form must not show those extra
    // digits.
    EXPECT_EQ(engine::formatNumber(0.1f), "0.1");
}

// While a full-screen advert is up the room takes no input, but game time runs on behind it
// (only the game's own time scale stops it): a deferred call falls due on time. The
// interstitial component's advert comes up through the service.
TEST(AdsService, GameTimeRunsOnBehindAFullScreenAdvertThatTakesAllInput) {
    engine::Log log;
    log.setEcho(false);
    SimulatedAdService service(config(AdMode::Fill));
    engine::Services services;
    services.log = &log;
    services.ads = &service;
    services.ad_units = {"unit-b", "unit-i", "unit-r"};
    engine::Engine e(app::registry(), services, {});
    // The button is a probe. It asks for scene 5 of an engine given no scenes, so a press that
    // gets through leaves a known error line without changing the room. The deferred call requests
    // the quit 2 s after Begin().
    engine::LoadResult r = engine::SceneLoader::loadText(R"({"objects": [
        {"name": "Ads", "components": {"interstialAD": {}}},
        {"name": "Later", "components": {"DelayedCall": {"delay": 2.0, "run": ["Quit.exit"]}, "Quit": {}}},
        {"name": "Button", "pos": [100, 100], "size": [100, 100],
         "components": {"ButtonWidget": {"click": [{"op": "sceneloader.NextScene", "arg": 5}]}, "sceneloader": {}}}
      ]})", "ads.json", app::registry());
    ASSERT_TRUE(r.scene);
    e.setScene(std::move(r.scene));
    auto* inter = e.scene()->find("Ads")->get<interstialAD>();
    auto* later = e.scene()->find("Later")->get<engine::DelayedCall>();
    later->Begin();
    // 70 frames are about 1.17 s, past the load and short of the deferred call's 2 s, so the call
    // is still pending when the advert goes up.
    for (int i = 0; i < 70; ++i) e.frame(1.0f / 60);  // past the load's second
    inter->ShowAd();
    const double shown_at = e.clock().time();
    // Press and release go in separate frames so that the engine sees a whole click. That costs
    // two frames, which is where the 32 in the clock check comes from: 2 + 30.
    auto click = [&] {
        e.pointerDown({100, 100});
        e.frame(1.0f / 60);
        e.pointerUp({100, 100});
        e.frame(1.0f / 60);
    };
    const std::string clicked = "error: no scene at build index 5";
    click();
    for (int i = 0; i < 30; ++i) e.frame(1.0f / 60);  // half a second behind the advert
    EXPECT_NEAR(e.clock().time(), shown_at + 32.0 / 60, 1e-6);
    EXPECT_FALSE(e.quitRequested()) << "not due yet";
    // Takes the clock to about 6.2 s, well past the call's 2 s; the check before stood at about
    // 1.7 s.
    for (int i = 0; i < 270; ++i) e.frame(1.0f / 60);  // five seconds behind the advert
    for (const std::string& line : log.lines()) EXPECT_NE(line, clicked) << "the room takes no input";
    EXPECT_TRUE(e.quitRequested()) << "the deferred call fell due behind the advert";
    EXPECT_EQ(e.clock().timeScale(), 1.0f);
    service.closeAll();
    for (int i = 0; i < 60; ++i) e.frame(1.0f / 60);
    // The same click now leaves the line. Without this, the silence earlier could just mean that
    // the button did not work.
    click();
    EXPECT_EQ(log.lines().back(), clicked);
}

// A rewarded advert plays as a real one: a countdown with no close button, then the reward
// (its event) and the close button; its words name no reward the app may not have.
TEST(AdsService, ARewardedAdvertCountsDownThenGrantsItsRewardAndShowsItsCloseButton) {
    SimulatedAdService s(config(AdMode::Fill));
    ASSERT_EQ(s.config().reward_seconds, 5.0);
    std::vector<std::string> events;
    auto a = loaded(s, AdKind::Rewarded, events);
    events.clear();
    a->show();
    struct Step {
        double at;
        const char* note;
        bool close_shown;
        std::vector<std::string> events;
    };
    // Shown at 1.0, the advert counts down to 6.0, and the remaining seconds are rounded up: at
    // 2.2 there are 3.8 left, shown as 4, and at 5.9 the last 0.1 shows as 1. The 30.0 row checks
    // that the reward is not given twice.
    const Step steps[] = {
        {1.0, "Reward in 5 s", false, {"opening"}},
        {2.2, "Reward in 4 s", false, {"opening"}},
        {5.9, "Reward in 1 s", false, {"opening"}},
        {6.0, "Reward granted", true, {"opening", "reward:10 coins"}},
        {30.0, "Reward granted", true, {"opening", "reward:10 coins"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        s.pump(step.at);
        s.pump(step.at);  // events the first pump queued
        const auto shown = s.fullScreen();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text, "Rewarded test advert");
        EXPECT_EQ(shown->note, step.note);
        EXPECT_EQ(shown->close_button.w > 0.0f, step.close_shown);
        EXPECT_EQ(events, step.events);
        if (!step.close_shown) {
            // This is the spot where the button appears later: the same press after the countdown
            // closes the advert.
            EXPECT_TRUE(s.click({1830, 90})) << "no close button yet: the press is the advert's";
            EXPECT_TRUE(s.fullScreenShowing());
        }
    }
    // Frames are asked for at each second of the countdown, none after it.
    EXPECT_EQ(s.untilOverlayChanges(30.0), std::numeric_limits<double>::infinity());
    s.click({1830, 90});
    s.pump(30.1);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward:10 coins", "closed"}));
}

// Back during the countdown closes the advert, the reward still coming first, once.
TEST(AdsService, ARewardedAdvertClosedDuringItsCountdownStillRewardsOnce) {
    SimulatedAdService s(config(AdMode::Fill));
    std::vector<std::string> events;
    auto a = loaded(s, AdKind::Rewarded, events);
    events.clear();
    a->show();
    // One second in, 4 s are left. The number next changes at 3.0, hence 1.0 from here and 0.75
    // from 2.25.
    s.pump(2.0);
    EXPECT_NEAR(s.untilOverlayChanges(2.0), 1.0, 1e-6);
    EXPECT_NEAR(s.untilOverlayChanges(2.25), 0.75, 1e-6);
    EXPECT_TRUE(s.back());
    s.pump(2.1);
    // Past 6.0, when the countdown would have ended: it must not grant a second reward.
    s.pump(10.0);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward:10 coins", "closed"}));
}
