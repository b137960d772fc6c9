// The window's link opener: only https addresses reach the system, and a refusal or a failure
// of the system's opener is logged with the address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sdl/links.h"
#include "platform/links.h"

TEST(SdlLinks, OnlyHttpsReachesTheSystemAndEveryLinkNotOpenedIsLogged) {
    struct Case {
        const char* what;
        const char* url;
        bool system_opens;
        bool opened;
        const char* logged;  // "" for no line
    };
    // The refused addresses are paired with an opener that would succeed, so a false result can
    // only come from the check made before it.
    const Case cases[] = {
        {"https, opened", "https://games.example.com/", true, true, ""},
        {"not https", "http://games.example.com/", true, false,
         "refused to open a link that is not https: http://games.example.com/"},
        {"a space in it", "https://games.example.com/a b", true, false,
         "refused to open a link that is not https: https://games.example.com/a b"},
        {"the system fails", "https://games.example.com/", false, false,
         "could not open https://games.example.com/: no browser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log log;
        log.setEcho(false);
        std::vector<std::string> handed;
        sdl::SystemLinks links(log, [&](const std::string& url, std::string& error) {
            handed.push_back(url);
            if (!c.system_opens) error = "no browser";
            return c.system_opens;
        });
        EXPECT_EQ(links.open(c.url), c.opened);
        // A failing opener has still been called once; a refused address must never get that far.
        EXPECT_EQ(handed.size(), engine::isHttpsUrl(c.url) ? 1u : 0u);
        if (*c.logged) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0], c.logged);
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}
