// The rewarded advert: loaded when the room starts, offered at the escape, replaced by a fresh
// one each time the player closes it. The reward is only logged.
#include "ads/Reward_Ad.h"

#include "ads/ad_events.h"
#include "platform/engine.h"

const engine::Schema& Reward_Ad::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<Reward_Ad>("Reward_Ad")
                                        .op("UserChoseToWatchAd", &Reward_Ad::UserChoseToWatchAd)
                                        .op("Load_Ad", &Reward_Ad::Load_Ad)
                                        .op("CreateAndLoadRewardedAd", &Reward_Ad::CreateAndLoadRewardedAd)
                                        .op("Ad_Load_IF_Has_Connection", &Reward_Ad::Ad_Load_IF_Has_Connection)
                                        .build();
    return s;
}

namespace {
engine::AdService* service(const engine::Component& c) {
    engine::Engine* e = c.engine();
    return e ? e->ads() : nullptr;
}

std::string rewardedUnit(const engine::Component& c) {
    engine::Engine* e = c.engine();
    return e ? e->adUnits().rewarded : std::string();
}
}  // namespace

void Reward_Ad::Start() {
    engine::AdService* svc = service(*this);
    if (!svc) return;  // a build without adverts
    rewardedAd = svc->createRewarded(rewardedUnit(*this));
    using engine::AdEvent;
    ads::subscribe(*rewardedAd, *this, {
        {AdEvent::Loaded, &Reward_Ad::HandleRewardedAdLoaded},
        {AdEvent::Opening, &Reward_Ad::HandleRewardedAdOpening},
        {AdEvent::FailedToShow, &Reward_Ad::HandleRewardedAdFailedToShow},
        {AdEvent::EarnedReward, &Reward_Ad::HandleUserEarnedReward},
        {AdEvent::Closed, &Reward_Ad::HandleRewardedAdClosed},
    });
    rewardedAd->load(engine::AdRequest{});
}

// The advert it replaces is dropped as it is: neither destroyed nor unsubscribed.
void Reward_Ad::CreateAndLoadRewardedAd(const std::string& adUnitId) {
    engine::AdService* svc = service(*this);
    if (!svc) return;
    rewardedAd = svc->createRewarded(adUnitId);
    using engine::AdEvent;
    ads::subscribe(*rewardedAd, *this, {
        {AdEvent::Loaded, &Reward_Ad::HandleRewardedAdLoaded},
        {AdEvent::EarnedReward, &Reward_Ad::HandleUserEarnedReward},
        {AdEvent::Closed, &Reward_Ad::HandleRewardedAdClosed},
    });
    rewardedAd->load(engine::AdRequest{});
}

void Reward_Ad::Load_Ad() {
    if (rewardedAd) rewardedAd->load(engine::AdRequest{});
}

// The new load request comes before the question, whatever the advert's state; the caller goes
// on with the escape whether or not an advert shows.
void Reward_Ad::UserChoseToWatchAd() {
    Load_Ad();
    if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

// Its only test is whether the current advert is loaded; it makes none of the network.
void Reward_Ad::Ad_Load_IF_Has_Connection() {
    if (rewardedAd && rewardedAd->isLoaded()) return;
    CreateAndLoadRewardedAd(rewardedUnit(*this));
}

void Reward_Ad::HandleRewardedAdLoaded() { log("HandleRewardedAdLoaded event received"); }
void Reward_Ad::HandleRewardedAdOpening() { log("HandleRewardedAdOpening event received"); }
void Reward_Ad::HandleRewardedAdFailedToShow(const std::string& message) {
    log("HandleRewardedAdFailedToShow event received with message: " + message);
}

void Reward_Ad::HandleUserEarnedReward(const engine::AdReward& reward) {
    log("APO");
    log("HandleRewardedAdRewarded event received for " + engine::formatNumber(reward.amount) + " " +
                     reward.type);
}

void Reward_Ad::HandleRewardedAdClosed() {
    log("HandleRewardedAdClosed event received");
    CreateAndLoadRewardedAd(rewardedUnit(*this));
}
