// The interstitial advert: one per run of the room, never retried.
#include "ads/interstialAD.h"

#include "ads/ad_common.h"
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
    interstitial = service->createInterstitial(ads::adUnits().interstitial);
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

namespace {
void write(engine::Component& c, const std::string& line) {
    if (engine::Engine* e = c.engine()) e->log().write(line);
}
}  // namespace

void interstialAD::HandleOnAdLoaded() { write(*this, "HandleAdLoaded event received"); }
void interstialAD::HandleOnAdFailedToLoad(const std::string& message) {
    write(*this, "HandleFailedToReceiveAd event received with message: " + message);
}
void interstialAD::HandleOnAdOpened() { write(*this, "HandleAdOpened event received"); }
void interstialAD::HandleOnAdClosed() { write(*this, "HandleAdClosed event received"); }
void interstialAD::HandleOnAdLeavingApplication() { write(*this, "HandleAdLeavingApplication event received"); }
