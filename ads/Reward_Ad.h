// The rewarded advert of the room: loaded when the component starts, offered at the escape.
#pragma once

#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/component.h"

class Reward_Ad : public engine::Component {
    ENGINE_COMPONENT(Reward_Ad)
public:
    void Start() override;
    void UserChoseToWatchAd();
    void Load_Ad();
    void CreateAndLoadRewardedAd(const std::string& adUnitId);
    void Ad_Load_IF_Has_Connection();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const engine::AdReward& reward);
    void HandleRewardedAdClosed();

private:
    std::shared_ptr<engine::Advert> rewardedAd;
};
