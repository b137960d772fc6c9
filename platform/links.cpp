// The outside-link rule.
#include "platform/links.h"

namespace engine {

namespace {

// Plain range tests keep the answer independent of the locale, and a byte above 127 falls outside
// each range whether char is signed or not.
bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Characters that may stand unescaped in a path, query or fragment: the unreserved and
// reserved sets of URL syntax, without the ones that end the host part.
bool isUrlChar(char c) {
    // '%' is left out: isHttpsUrl checks an escape itself, before it asks about a single
    // character.
    constexpr std::string_view kMarks = "-._~!$&'()*+,;=:@/?#[]";
    return isAlnum(c) || kMarks.find(c) != std::string_view::npos;
}

}  // namespace

bool isHttpsUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (!url.starts_with(kScheme)) return false;
    std::string_view rest = url.substr(kScheme.size());

    // With none of the four found, host_end is npos and substr takes all of the rest as the host.
    const size_t host_end = rest.find_first_of(":/?#");
    const std::string_view host = rest.substr(0, host_end);
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host)
        if (!isAlnum(c) && c != '.' && c != '-') return false;
    rest.remove_prefix(host.size());

    if (rest.starts_with(':')) {
        rest.remove_prefix(1);
        size_t digits = 0;
        while (digits < rest.size() && isDigit(rest[digits])) ++digits;
        if (digits == 0 || digits > 5) return false;
        rest.remove_prefix(digits);
        if (!rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#') return false;
    }

    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%') {
            if (i + 2 >= rest.size() || !isHex(rest[i + 1]) || !isHex(rest[i + 2])) return false;
            i += 2;
        } else if (!isUrlChar(rest[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
