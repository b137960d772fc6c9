// The banner advert: requested once when the component starts, shown by the advertising
// service at the foot of the screen; the component only logs the banner's events.
#pragma once

#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/component.h"

class Bannar_Ad : public engine::Component {
    ENGINE_COMPONENT(Bannar_Ad)
public:
    void Start() override;  // RequestBanner
    void Delete_Ban_Ad();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

private:
    void RequestBanner();
    std::shared_ptr<engine::Advert> bannerView;
};
