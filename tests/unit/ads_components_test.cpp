// The three advert components on a recording advertising service: what they ask the service,
// in which order, the log lines of their handlers, and the replaced rewarded advert.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/Bannar_Ad.h"
#include "ads/Reward_Ad.h"
#include "ads/interstialAD.h"
#include "app/kinds.h"
#include "app/services.h"
#include "app/settings.h"
#include "platform/engine.h"
#include "platform/loader.h"

using engine::AdEvent;
using Journal = std::vector<std::string>;

namespace {

const char* eventName(AdEvent e) { return engine::adEventName(e); }

// Records every call; the test raises the events itself.
class FakeAdvert final : public engine::Advert, public engine::BannerMetrics {
public:
    // The journal is borrowed from FakeAds and shared by the adverts it makes, so calls on
    // different adverts land in one sequence and their order can be compared. It must outlive the
    // advert. Being a reference, it can also be written from the const methods below.
    explicit FakeAdvert(Journal& j) : _j(j) {}
    void subscribe(AdEvent e, Handler h) override {
        _j.push_back(std::string("subscribe ") + eventName(e));
        _handlers.emplace_back(e, std::move(h));
    }
    // Answers nothing: no Loaded event follows and `loaded` stays as it was, so a test that needs
    // a ready advert sets the flag or fires the event by hand.
    void load(const engine::AdRequest&) override { _j.push_back("load"); }
    bool isLoaded() const override {
        _j.push_back("isLoaded");
        return loaded;
    }
    void show() override { _j.push_back("show"); }
    void destroy() override { _j.push_back("destroy"); }
    float heightInPixels() const override {
        _j.push_back("height");
        return 50.0f;
    }
    float widthInPixels() const override {
        _j.push_back("width");
        return 320.0f;
    }
    // Runs the matching handlers at once, in the order they subscribed. The loop walks the live
    // vector, so a handler must not subscribe on this same advert; the rewarded component's closed
    // handler subscribes on a newly created one, which has a vector of its own.
    void fire(AdEvent e, const std::string& message = {}, const engine::AdReward& reward = {}) {
        for (auto& [event, h] : _handlers)
            if (event == e) h(message, reward);
    }
    int handlers() const { return static_cast<int>(_handlers.size()); }

    bool loaded = false;

private:
    Journal& _j;
    std::vector<std::pair<AdEvent, Handler>> _handlers;
};

// Hands out FakeAdverts and remembers them in two parallel lists: created[i] is the call that made
// adverts[i]. The journal holds the same creation lines mixed with the adverts' own calls, but
// AdsRig::mark() clears it, so lookups go through `created`, which is left alone.
class FakeAds final : public engine::AdService {
public:
    std::shared_ptr<engine::Advert> createBanner(const std::string& id, engine::AdSize size,
                                                 engine::BannerPosition pos) override {
        return add("createBanner " + id + " " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                   (pos == engine::BannerPosition::Bottom ? " bottom" : " top"));
    }
    std::shared_ptr<engine::Advert> createInterstitial(const std::string& id) override {
        return add("createInterstitial " + id);
    }
    std::shared_ptr<engine::Advert> createRewarded(const std::string& id) override {
        return add("createRewarded " + id);
    }
    // Frames raise no events here and no advert counts as full-screen, so whatever a handler does
    // in these tests was started by fire() or by a direct call.
    void pump(double) override {}
    bool fullScreenShowing() const override { return false; }

    FakeAdvert& last() { return *adverts.back(); }
    // The first advert created by a call starting with `create_call`.
    FakeAdvert& first(const std::string& create_call) {
        // rfind with position 0 is a prefix test, so "createRewarded" matches "createRewarded
        // unit-reward". The earliest match wins: after a replacement this still gives the original
        // advert, while last() gives the new one.
        for (std::size_t i = 0; i < created.size(); ++i)
            if (created[i].rfind(create_call, 0) == 0) return *adverts[i];
        throw std::runtime_error("no advert from " + create_call);
    }

    Journal journal;
    Journal created;
    // Shared ownership keeps an advert alive after its component has moved on to another, so
    // references from first() and last() stay valid and a replaced advert can still be fired or
    // inspected. Growing the vector moves the pointers, not the adverts.
    std::vector<std::shared_ptr<FakeAdvert>> adverts;

private:
    std::shared_ptr<engine::Advert> add(std::string call) {
        // The call is copied into the journal before it is moved into `created`; the other way
        // round would journal a moved-from string. One push to each list per call keeps their
        // indexes in step.
        journal.push_back(call);
        created.push_back(std::move(call));
        adverts.push_back(std::make_shared<FakeAdvert>(journal));
        return adverts.back();
    }
};

// An engine on the recording service with one scene holding the three components.
struct AdsRig {
    // The engine gets raw pointers to the log and the service, so both are declared before it:
    // members are destroyed in reverse order and the engine goes first.
    engine::Log log;
    FakeAds ads;
    std::unique_ptr<engine::Engine> engine;

    // Sets the scene but runs no frame. The interstitial has made its request by the time this
    // returns; the banner and the rewarded advert wait for the first frame, so a test that needs
    // them calls frames(1) first. Passing false leaves the service pointer null.
    explicit AdsRig(bool with_service = true) {
        log.setEcho(false);
        engine::Services s;
        s.log = &log;
        s.ad_units = {"unit-banner", "unit-inter", "unit-reward"};
        s.ads = with_service ? &ads : nullptr;
        engine = std::make_unique<engine::Engine>(app::registry(), s, std::vector<std::string>{});
        engine::LoadResult r = engine::SceneLoader::loadText(R"({"objects": [
            {"name": "Banner", "components": {"Bannar_Ad": {}}},
            {"name": "Inter", "components": {"interstialAD": {}}},
            {"name": "Reward", "components": {"Reward_Ad": {}}}
          ]})", "ads.json", app::registry());
        engine->setScene(std::move(r.scene));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0f / 60);
    }
    template <class C>
    C& component(const char* object) {
        return *engine->scene()->find(object)->get<C>();
    }
    FakeAdvert& advert(const std::string& create_call) { return ads.first(create_call); }
    // The journal and log lines written from now on.
    void mark() {
        ads.journal.clear();
        log.clear();
    }
    Journal lines() const { return log.lines(); }
};

}  // namespace

// Creation, the handlers in the stated order, an empty request: the interstitial when it is
// created, the other two when they start.
TEST(AdsComponents, EachRequestsItsAdvertWithItsHandlersInOrder) {
    AdsRig rig;
    EXPECT_EQ(rig.ads.journal, (Journal{"createInterstitial unit-inter", "subscribe loaded", "subscribe failed",
                                         "subscribe opening", "subscribe closed", "subscribe leaving", "load"}));
    rig.mark();
    rig.frames(1);
    EXPECT_EQ(rig.ads.journal,
              (Journal{"createBanner unit-banner 0x0 bottom", "subscribe loaded", "subscribe failed",
                       "subscribe opening", "subscribe closed", "subscribe leaving", "load",
                       "createRewarded unit-reward", "subscribe loaded", "subscribe opening",
                       "subscribe failedToShow", "subscribe reward", "subscribe closed", "load"}));
    rig.mark();
    rig.frames(100);
    EXPECT_TRUE(rig.ads.journal.empty()) << "nothing per frame";
}

TEST(AdsComponents, HandlersWriteTheirLogLines) {
    struct Case {
        const char* advert;
        AdEvent event;
        std::string message;
        Journal lines;
    };
    // The rewarded Closed and EarnedReward events are left out: closing also requests a new
    // advert, which would fail the journal check below, and the reward writes two lines. Both have
    // their own tests. The banner and the interstitial word the leaving event differently, and an
    // empty failure message leaves the line ending in a space.
    const Case cases[] = {
        {"createBanner", AdEvent::Loaded, "", {"HandleAdLoaded event received", "Ad Height: 50, width: 320"}},
        {"createBanner", AdEvent::FailedToLoad, "No fill",
         {"HandleFailedToReceiveAd event received with message: No fill"}},
        {"createBanner", AdEvent::Opening, "", {"HandleAdOpened event received"}},
        {"createBanner", AdEvent::Closed, "", {"HandleAdClosed event received"}},
        {"createBanner", AdEvent::LeavingApplication, "", {"HandleAdLeftApplication event received"}},
        {"createInterstitial", AdEvent::Loaded, "", {"HandleAdLoaded event received"}},
        {"createInterstitial", AdEvent::FailedToLoad, "",
         {"HandleFailedToReceiveAd event received with message: "}},
        {"createInterstitial", AdEvent::Opening, "", {"HandleAdOpened event received"}},
        {"createInterstitial", AdEvent::Closed, "", {"HandleAdClosed event received"}},
        {"createInterstitial", AdEvent::LeavingApplication, "", {"HandleAdLeavingApplication event received"}},
        {"createRewarded", AdEvent::Loaded, "", {"HandleRewardedAdLoaded event received"}},
        {"createRewarded", AdEvent::Opening, "", {"HandleRewardedAdOpening event received"}},
        {"createRewarded", AdEvent::FailedToShow, "Not ready",
         {"HandleRewardedAdFailedToShow event received with message: Not ready"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.advert) + " " + eventName(c.event));
        AdsRig rig;
        rig.frames(1);
        rig.mark();
        rig.advert(c.advert).fire(c.event, c.message);
        EXPECT_EQ(rig.lines(), c.lines);
        // Height is asked before width; otherwise the handlers only log.
        const Journal asked = c.event == AdEvent::Loaded && std::string(c.advert) == "createBanner"
                                  ? Journal{"height", "width"}
                                  : Journal{};
        EXPECT_EQ(rig.ads.journal, asked) << "no retry, no new request";
    }
}

TEST(AdsComponents, TheRewardLogsAPOThenTheAmountInItsDefaultForm) {
    struct Case {
        const char* type;
        double amount;
        const char* line;
    };
    // Whole amounts print without decimals, 10.0 as 10, while 2.5 keeps its fraction. An empty
    // type still gets its separating space, so the last line ends in "0 ".
    const Case cases[] = {
        {"coins", 10.0, "HandleRewardedAdRewarded event received for 10 coins"},
        {"coins", 2.5, "HandleRewardedAdRewarded event received for 2.5 coins"},
        {"", 0.0, "HandleRewardedAdRewarded event received for 0 "},
    };
    for (const Case& c : cases) {
        AdsRig rig;
        rig.frames(1);
        rig.mark();
        engine::AdReward reward;
        reward.type = c.type;
        reward.amount = c.amount;
        rig.advert("createRewarded").fire(AdEvent::EarnedReward, "", reward);
        EXPECT_EQ(rig.lines(), (Journal{"APO", c.line}));
    }
}

TEST(AdsComponents, TheInterstitialShowsOnlyWhenLoadedAndIsNeverRequestedAgain) {
    AdsRig rig;
    rig.frames(1);
    auto& inter = rig.component<interstialAD>("Inter");
    FakeAdvert& advert = rig.advert("createInterstitial");
    rig.mark();
    inter.ShowAd();  // before the load: nothing, silently
    EXPECT_EQ(rig.ads.journal, (Journal{"isLoaded"}));
    advert.loaded = true;
    inter.ShowAd();
    EXPECT_EQ(rig.ads.journal, (Journal{"isLoaded", "isLoaded", "show"}));
    // Shown and closed: no new advert, whatever the service now reports.
    advert.fire(AdEvent::Closed);
    // Showing does not clear the fake's flag, so the test lowers it to represent a spent advert.
    advert.loaded = false;
    rig.mark();
    inter.ShowAd();
    inter.ShowAd();
    EXPECT_EQ(rig.ads.journal, (Journal{"isLoaded", "isLoaded"}));
    EXPECT_TRUE(rig.lines().empty());
}

TEST(AdsComponents, AtTheEscapeTheRewardedAdvertIsReloadedBeforeTheQuestion) {
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready" : "not ready");
        AdsRig rig;
        rig.frames(1);
        // The flag is set by hand and load() leaves it alone, so both outcomes can be checked: the
        // reload is asked for either way, and the answer to isLoaded decides whether show follows.
        rig.advert("createRewarded").loaded = ready;
        rig.mark();
        rig.component<Reward_Ad>("Reward").UserChoseToWatchAd();
        EXPECT_EQ(rig.ads.journal, ready ? (Journal{"load", "isLoaded", "show"}) : (Journal{"load", "isLoaded"}));
        EXPECT_TRUE(rig.lines().empty()) << "the escape itself logs nothing";
    }
}

// A closed advert is replaced by a fresh one with only the loaded, reward and closed handlers;
// the old one is neither destroyed nor unsubscribed.
TEST(AdsComponents, TheReplacedRewardedAdvertHasThreeHandlers) {
    AdsRig rig;
    rig.frames(1);
    FakeAdvert& first = rig.advert("createRewarded");
    rig.mark();
    first.fire(AdEvent::Closed);
    EXPECT_EQ(rig.lines(), (Journal{"HandleRewardedAdClosed event received"}));
    const Journal fresh{"createRewarded unit-reward", "subscribe loaded", "subscribe reward", "subscribe closed",
                        "load"};
    EXPECT_EQ(rig.ads.journal, fresh);
    EXPECT_EQ(first.handlers(), 5);

    FakeAdvert& second = rig.ads.last();
    rig.mark();
    second.fire(AdEvent::Opening);
    second.fire(AdEvent::FailedToShow, "boom");
    EXPECT_TRUE(rig.lines().empty());
    second.fire(AdEvent::Loaded);
    second.fire(AdEvent::EarnedReward, "", {"coins", 10.0});
    second.fire(AdEvent::Closed);
    EXPECT_EQ(rig.lines(), (Journal{"HandleRewardedAdLoaded event received", "APO",
                                    "HandleRewardedAdRewarded event received for 10 coins",
                                    "HandleRewardedAdClosed event received"}));
    EXPECT_EQ(rig.ads.journal, fresh) << "its closing makes yet another";

    // The next escape asks the newest advert, the only one that reports itself loaded.
    ASSERT_EQ(rig.ads.adverts.size(), 5u);
    // The five are the interstitial, the banner, the first rewarded advert and its two
    // replacements. The older rewarded ones still have `loaded` false, so a component holding one
    // of them would journal no show.
    rig.ads.last().loaded = true;
    rig.mark();
    rig.component<Reward_Ad>("Reward").UserChoseToWatchAd();
    EXPECT_EQ(rig.ads.journal, (Journal{"load", "isLoaded", "show"}));
}

TEST(AdsComponents, LoadIfHasConnectionReplacesOnlyAnAdvertThatIsNotLoaded) {
    AdsRig rig;
    rig.frames(1);
    auto& reward = rig.component<Reward_Ad>("Reward");
    rig.advert("createRewarded").loaded = true;
    rig.mark();
    reward.Ad_Load_IF_Has_Connection();
    EXPECT_EQ(rig.ads.journal, (Journal{"isLoaded"}));
    // The advert was ready a moment ago and so was not replaced, which means the first rewarded
    // advert is still the component's own and clearing its flag reaches it.
    rig.advert("createRewarded").loaded = false;
    rig.mark();
    reward.Ad_Load_IF_Has_Connection();
    EXPECT_EQ(rig.ads.journal, (Journal{"isLoaded", "createRewarded unit-reward", "subscribe loaded",
                                         "subscribe reward", "subscribe closed", "load"}));
    rig.mark();
    reward.Load_Ad();  // the same advert again
    EXPECT_EQ(rig.ads.journal, (Journal{"load"}));
}

TEST(AdsComponents, DeletingTheBannerDestroysItAndNothingRequestsItAgain) {
    AdsRig rig;
    rig.frames(1);
    rig.mark();
    rig.component<Bannar_Ad>("Banner").Delete_Ban_Ad();
    EXPECT_EQ(rig.ads.journal, (Journal{"destroy"}));
    rig.mark();
    rig.frames(600);
    EXPECT_TRUE(rig.ads.journal.empty());
}

TEST(AdsComponents, WithoutAServiceNothingHappens) {
    AdsRig rig(false);
    rig.frames(2);
    rig.component<Bannar_Ad>("Banner").Delete_Ban_Ad();
    rig.component<interstialAD>("Inter").ShowAd();
    auto& reward = rig.component<Reward_Ad>("Reward");
    reward.UserChoseToWatchAd();
    reward.Ad_Load_IF_Has_Connection();
    // Called directly, since with no service there is no advert to raise the event. Its log line
    // does not depend on one, so it is the single line the run leaves.
    reward.HandleRewardedAdClosed();
    EXPECT_EQ(rig.lines(), (Journal{"HandleRewardedAdClosed event received"}));
}

// The shipped settings' identifiers reach the adverts through the app's services.
TEST(AdsComponents, AdUnitIdentifiersComeFromTheSettings) {
    std::string error;
    auto settings = app::loadSettings(app::defaultSettingsPath(), error);
    ASSERT_TRUE(settings) << error;
    settings->ad_units = {{"banner", "set-banner"}, {"interstitial", "set-inter"}, {"rewarded", "set-reward"}};
    // Half a second is 30 frames at 1/60, so the 40 frames below are enough for both first
    // requests to be answered.
    settings->ads.latency = 0.5f;
    engine::Log log;
    log.setEcho(false);
    app::GameServices services(*settings, log, false);
    engine::Engine e(app::registry(), services.services(), {});
    EXPECT_EQ(e.adUnits().banner, "set-banner");
    EXPECT_EQ(e.adUnits().interstitial, "set-inter");
    EXPECT_EQ(e.adUnits().rewarded, "set-reward");
    ASSERT_EQ(e.ads(), &services.ads());
    e.setScene(engine::SceneLoader::loadText(R"({"objects": [
        {"name": "Banner", "components": {"Bannar_Ad": {}}},
        {"name": "Reward", "components": {"Reward_Ad": {}}}]})", "ads.json", app::registry()).scene);
    for (int i = 0; i < 40; ++i) e.frame(1.0f / 60);
    ASSERT_TRUE(services.ads().banner());
    EXPECT_EQ(services.ads().banner()->unit_id, "set-banner");
    // This asks for a reload before it shows the advert. The simulated service keeps a ready
    // advert ready during a refresh, so show() still goes through and the cover is up without
    // another frame.
    e.scene()->find("Reward")->get<Reward_Ad>()->UserChoseToWatchAd();
    ASSERT_TRUE(services.ads().fullScreen());
    EXPECT_EQ(services.ads().fullScreen()->unit_id, "set-reward");
    // Headless, it closes itself: the reward, then a fresh advert loads.
    for (int i = 0; i < 150; ++i) e.frame(1.0f / 60);
    EXPECT_FALSE(services.ads().fullScreenShowing());
    const Journal lines = log.lines();
    // Five lines back from the end cover one full showing. The last of them belongs to the
    // replacement, requested when the advert closed and answered half a second later, within the
    // 150 frames (2.5 s). The log must hold at least five lines, or the iterator would fall before
    // its start.
    const Journal tail(lines.end() - 5, lines.end());
    EXPECT_EQ(tail, (Journal{"HandleRewardedAdOpening event received", "APO",
                             "HandleRewardedAdRewarded event received for 10 coins",
                             "HandleRewardedAdClosed event received", "HandleRewardedAdLoaded event received"}));
}
