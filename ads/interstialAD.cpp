// The interstitial advert: one per run of the room, never retried.
#include "ads/interstialAD.h"

#include "platform/engine.h"

const engine::Schema& interstialAD::schemaTable() {
    static const engine::Schema s =
        engine::SchemaOf<interstialAD>("interstialAD").op("ShowAd", &interstialAD::ShowAd).build();
    return s;
}

void interstialAD::Awake() { RequestInterstitial(); }

void interstialAD::RequestInterstitial() {
    engine::Engine* e = engine();
    engine::AdService* service = e ? e->ads() : nullptr;
    if (!service) return;  // a build without adverts
    interstitial = service->createInterstitial(e->adUnits().interstitial);
    using engine::AdEvent;
    interstitial->subscribe(AdEvent::Loaded, [this](const std::string&, const engine::AdReward&) { HandleOnAdLoaded(); });
    interstitial->subscribe(AdEvent::FailedToLoad,
                            [this](const std::string& m, const engine::AdReward&) { HandleOnAdFailedToLoad(m); });
    interstitial->subscribe(AdEvent::Opening, [this](const std::string&, const engine::AdReward&) { HandleOnAdOpened(); });
    interstitial->subscribe(AdEvent::Closed, [this](const std::string&, const engine::AdReward&) { HandleOnAdClosed(); });
    interstitial->subscribe(AdEvent::LeavingApplication,
                            [this](const std::string&, const engine::AdReward&) { HandleOnAdLeavingApplication(); });
    interstitial->load(engine::AdRequest{});
}

// Silent when nothing is ready: no new load is requested.
void interstialAD::ShowAd() {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void interstialAD::HandleOnAdLoaded() { log("HandleAdLoaded event received"); }
void interstialAD::HandleOnAdFailedToLoad(const std::string& message) {
    log("HandleFailedToReceiveAd event received with message: " + message);
}
void interstialAD::HandleOnAdOpened() { log("HandleAdOpened event received"); }
void interstialAD::HandleOnAdClosed() { log("HandleAdClosed event received"); }
void interstialAD::HandleOnAdLeavingApplication() { log("HandleAdLeavingApplication event received"); }
