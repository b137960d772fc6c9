// The interstitial advert of the room: loaded once when the component is created, shown when
// the room's frame loop asks at its 300-second marks.
#pragma once

#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/component.h"

class interstialAD : public engine::Component {
    ENGINE_COMPONENT(interstialAD)
public:
    void Awake() override;  // creation: RequestInterstitial
    void ShowAd();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

private:
    void RequestInterstitial();
    std::shared_ptr<engine::Advert> interstitial;
};
