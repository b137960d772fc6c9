// The banner advert.
#include "ads/Bannar_Ad.h"

#include "ads/ad_events.h"
#include "platform/engine.h"

// Puts a banner at the bottom of the screen when the component starts and reports its life in the
// log. Start leads to RequestBanner, which creates the view, subscribes the handlers and then
// starts the load; from there the advert's events drive the Handle methods. They share one piece
// of state, bannerView, and Delete_Ban_Ad, registered by name as an op, destroys the view it
// holds.
const engine::Schema& Bannar_Ad::schemaTable() {
    static const engine::Schema s =
        engine::SchemaOf<Bannar_Ad>("Bannar_Ad").op("Delete_Ban_Ad", &Bannar_Ad::Delete_Ban_Ad).build();
    return s;
}

void Bannar_Ad::Start() { RequestBanner(); }

void Bannar_Ad::RequestBanner() {
    engine::Engine* e = engine();
    engine::AdService* service = e ? e->ads() : nullptr;
    if (!service) return;  // a build without adverts
    // At most one banner view at a time.
    if (bannerView) bannerView->destroy();
    bannerView = service->createBanner(e->adUnits().banner, engine::kSmartBanner,
                                       engine::BannerPosition::Bottom);
    using engine::AdEvent;
    // Handlers go on before load, so an event raised during the load call itself still reaches
    // them.
    ads::subscribe(*bannerView, *this, {
        {AdEvent::Loaded, &Bannar_Ad::HandleAdLoaded},
        {AdEvent::FailedToLoad, &Bannar_Ad::HandleAdFailedToLoad},
        {AdEvent::Opening, &Bannar_Ad::HandleAdOpened},
        {AdEvent::Closed, &Bannar_Ad::HandleAdClosed},
        {AdEvent::LeavingApplication, &Bannar_Ad::HandleAdLeftApplication},
    });
    bannerView->load(engine::AdRequest{});
}

// The handle stays in the field: nothing brings the banner back.
void Bannar_Ad::Delete_Ban_Ad() {
    if (bannerView) bannerView->destroy();
}

void Bannar_Ad::HandleAdLoaded() {
    log("HandleAdLoaded event received");
    // A view that does not implement BannerMetrics gives a null cast, and both sizes are then
    // logged as zero.
    const auto* metrics = dynamic_cast<const engine::BannerMetrics*>(bannerView.get());
    const float height = metrics ? metrics->heightInPixels() : 0.0f;
    const float width = metrics ? metrics->widthInPixels() : 0.0f;
    log("Ad Height: " + engine::formatNumber(height) + ", width: " + engine::formatNumber(width));
}

void Bannar_Ad::HandleAdFailedToLoad(const std::string& message) {
    log("HandleFailedToReceiveAd event received with message: " + message);
}

void Bannar_Ad::HandleAdOpened() { log("HandleAdOpened event received"); }
void Bannar_Ad::HandleAdClosed() { log("HandleAdClosed event received"); }
void Bannar_Ad::HandleAdLeftApplication() { log("HandleAdLeftApplication event received"); }
