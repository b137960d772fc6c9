// Measuring the nesting of JSON text.
#include "platform/json_depth.h"

#include <array>

namespace engine {

namespace {

enum Byte : unsigned char { kOther, kOpen, kClose, kQuote };

constexpr std::array<unsigned char, 256> kClass = [] {
    std::array<unsigned char, 256> t{};
    t['['] = t['{'] = kOpen;
    t[']'] = t['}'] = kClose;
    t['"'] = kQuote;
    return t;
}();

}  // namespace

std::optional<std::size_t> jsonTooDeep(std::string_view text, int limit) {
    int depth = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        switch (kClass[static_cast<unsigned char>(text[i])]) {
            case kOther: break;
            case kOpen:
                if (++depth > limit) return i;
                break;
            case kClose: --depth; break;
            case kQuote:
                // To the closing quote, which no backslash escapes: most of a scene's bytes are
                // in its texts, and the search for a quote is the fast part.
                for (;;) {
                    const std::size_t q = text.find('"', i + 1);
                    if (q == std::string_view::npos) return std::nullopt;
                    std::size_t slashes = 0;
                    while (text[q - 1 - slashes] == '\\') ++slashes;
                    i = q;
                    if (slashes % 2 == 0) break;
                }
                break;
        }
    }
    return std::nullopt;
}

}  // namespace engine
