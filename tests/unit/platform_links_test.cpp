// The outside-link rule, as a table of addresses: the shipped links' shapes pass; other
// schemes, a missing or disguised host, and characters that could split or alter the address
// on its way to the system's handler are refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/links.h"

namespace {

TEST(HttpsUrl, AcceptsPlainHttpsAddressesOnly) {
    struct Case {
        std::string url;
        bool ok;
    } cases[] = {
        {"https://games.example.com/", true},
        {"https://games.example.com", true},
        {"https://store.example.com/apps/details?id=com.example.games.escape2", true},
        {"https://video.example.com/embed/escape-the-dungeon-walkthrough", true},
        {"https://x.example:8443/a/b?q=1&r=two#top", true},
        {"https://x.example/a%20b", true},
        {"https://x.example?q", true},
        // other schemes, or https written otherwise
        {"http://games.example.com/", false},
        {"HTTPS://games.example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {" https://x.example/", false},
        {"", false},
        // no host, or one that is not a plain host name
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://?q", false},
        {"https://bank.example@evil.example/", false},
        {"https://.example/", false},
        {"https://-x.example/", false},
        {"https://x.example:/", false},
        {"https://x.example:443x/", false},
        {"https://x.example:123456/", false},
        // characters that could split the address or change what it names
        {"https://a b", false},
        {"https://x.example/a b", false},
        {"https://x.example/a\n--flag", false},
        {"https://x.example/\t", false},
        {std::string("https://x.example/\0x", 19), false},
        {"https://x.example/\x7f", false},
        {"https://x.example/\"onclick", false},
        {"https://x.example/<script>", false},
        {"https://x.example\\@evil.example/", false},
        {"https://x.example/a`b", false},
        {"https://x.example/a|b", false},
        {"https://x.example/caf\xc3\xa9", false},
        {"https://x.example/%2", false},
        {"https://x.example/%zz", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::isHttpsUrl(c.url), c.ok) << c.url;
}

}  // namespace
