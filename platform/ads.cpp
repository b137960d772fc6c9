// The number form of what adverts say and log.
#include "platform/ads.h"

#include <charconv>

namespace engine {

namespace {
template <class T>
std::string shortest(T value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}
}  // namespace

std::string formatNumber(double value) { return shortest(value); }
std::string formatNumber(float value) { return shortest(value); }

}  // namespace engine
