// The interstitial advert: one per run of the room, never retried.
#include "ads/interstialAD.h"

#include "ads/ad_events.h"
#include "platform/engine.h"

// Loads one interstitial advert early so that it can be shown later without a wait. Awake starts
// the load through RequestInterstitial, and ShowAd, registered by name as an op, shows the result
// on demand. The two meet only in the interstitial field: the handlers just write log lines, so
// readiness is asked of the advert itself, not kept in a flag.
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
    ads::subscribe(*interstitial, *this, {
        {AdEvent::Loaded, &interstialAD::HandleOnAdLoaded},
        {AdEvent::FailedToLoad, &interstialAD::HandleOnAdFailedToLoad},
        {AdEvent::Opening, &interstialAD::HandleOnAdOpened},
        {AdEvent::Closed, &interstialAD::HandleOnAdClosed},
        {AdEvent::LeavingApplication, &interstialAD::HandleOnAdLeavingApplication},
    });
    // Comes last, so that events raised by the load find their handlers subscribed.
    interstitial->load(engine::AdRequest{});
}

// Silent when nothing is ready: no new load is requested.
void interstialAD::ShowAd() {
    // The field is null when RequestInterstitial found no advert service.
    if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void interstialAD::HandleOnAdLoaded() { log("HandleAdLoaded event received"); }
void interstialAD::HandleOnAdFailedToLoad(const std::string& message) {
    log("HandleFailedToReceiveAd event received with message: " + message);
}
void interstialAD::HandleOnAdOpened() { log("HandleAdOpened event received"); }
void interstialAD::HandleOnAdClosed() { log("HandleAdClosed event received"); }
void interstialAD::HandleOnAdLeavingApplication() { log("HandleAdLeavingApplication event received"); }
