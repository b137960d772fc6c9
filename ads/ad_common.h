// What the three advert components share: the build's ad unit identifiers (settings, handed
// over by the app at start so that no identifier lives in code or scenes), the smart banner
// size, the banner's size on screen, and the number form of the log lines.
#pragma once

#include <string>

#include "platform/ads.h"

namespace ads {

struct AdUnits {
    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

// Set once by the app before the first scene loads; read by the components when they create
// adverts. An identifier left empty makes the service fail that advert's loads.
void setAdUnits(AdUnits units);
const AdUnits& adUnits();

// Asks the service to size the banner from the screen: the full width, a height to suit it.
inline constexpr engine::AdSize kSmartBanner{0, 0};

// A banner view that reports its size on screen, in canvas pixels. The service's banners
// implement it; the banner component asks for it when its banner has loaded.
class BannerMetrics {
public:
    virtual ~BannerMetrics() = default;
    virtual float heightInPixels() const = 0;
    virtual float widthInPixels() const = 0;
};

// The shortest text that reads back as the same number: a whole number shows without a
// decimal point ("10", "50"), others as "2.5" or "0.1".
std::string formatNumber(double value);
std::string formatNumber(float value);

}  // namespace ads
