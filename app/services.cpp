// The platform services the game runs with.
#include "app/services.h"

#include "ads/ad_common.h"
#include "platform/links.h"
#include "shell/outside_links.h"

namespace app {

bool CheckedLinks::open(const std::string& url) {
    bool listed = false;
    for (const auto& [name, link] : _settings.links) listed = listed || link == url;
    if (!listed || !engine::isHttpsUrl(url)) {
        _log.write("refused to open a link that the settings do not list: " + url);
        return false;
    }
    return _opener && _opener->open(url);
}

namespace {

std::string setting(const std::map<std::string, std::string>& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second;
}

ads::SimulatedAdConfig adConfig(const Settings& settings, bool windowed) {
    ads::SimulatedAdConfig c;
    c.mode = ads::parseAdMode(settings.ads.mode).value_or(ads::AdMode::Fill);
    c.latency = settings.ads.latency;
    c.slow_latency = settings.ads.slow_latency;
    c.failure_message = settings.ads.failure_message;
    c.auto_close = windowed ? settings.ads.auto_close_window : settings.ads.auto_close_headless;
    return c;
}

}  // namespace

GameServices::GameServices(const Settings& settings, engine::Log& log, bool windowed)
    : _settings(settings), _log(log), _links(settings, log), _ads(adConfig(settings, windowed)) {
    // The identifiers and links are settings, never scene data: the components read them here.
    ads::setAdUnits({setting(settings.ad_units, "banner"), setting(settings.ad_units, "interstitial"),
                     setting(settings.ad_units, "rewarded")});
    shell::OutsideLinks links;
    links.walkthrough = setting(settings.links, "walkthrough");
    links.home = setting(settings.links, "home");
    for (std::size_t i = 0; i < links.more_games.size(); ++i)
        links.more_games[i] = setting(settings.links, "moreGame" + std::to_string(i + 1));
    shell::setOutsideLinks(std::move(links));
}

void GameServices::useBackend(engine::Backend& backend) {
    _backend = &backend;
    _links.setOpener(backend.links());
}

engine::Services GameServices::services() {
    engine::Services s;
    s.log = &_log;
    s.audio = _backend ? _backend->audio() : nullptr;
    s.links = &_links;
    s.sprites = _backend ? _backend->sprites() : nullptr;
    s.ads = &_ads;
    s.backend = _backend;
    return s;
}

}  // namespace app
