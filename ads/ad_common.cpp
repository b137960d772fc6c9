// The build's ad unit identifiers and the number form of the advert log lines.
#include "ads/ad_common.h"

#include <charconv>

namespace ads {

namespace {
AdUnits& units() {
    static AdUnits u;
    return u;
}

template <class T>
std::string shortest(T value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}
}  // namespace

void setAdUnits(AdUnits u) { units() = std::move(u); }
const AdUnits& adUnits() { return units(); }

std::string formatNumber(double value) { return shortest(value); }
std::string formatNumber(float value) { return shortest(value); }

}  // namespace ads
