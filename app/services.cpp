// The platform services the game runs with.
#include "app/services.h"

#include "platform/links.h"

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

engine::AdUnits adUnits(const Settings& settings) {
    return {setting(settings.ad_units, "banner"), setting(settings.ad_units, "interstitial"),
            setting(settings.ad_units, "rewarded")};
}

simulated_ads::SimulatedAdConfig adConfig(const Settings& settings, bool player_closes_adverts) {
    simulated_ads::SimulatedAdConfig c;
    c.mode = simulated_ads::parseAdMode(settings.ads.mode).value_or(simulated_ads::AdMode::Fill);
    c.latency = settings.ads.latency;
    c.slow_latency = settings.ads.slow_latency;
    c.failure_message = settings.ads.failure_message;
    c.auto_close = settings.ads.autoClose(player_closes_adverts);
    // The test adverts borrow the room's own close button, so they look like part of the game.
    c.close_sprite = "Close_Button";
    return c;
}

}  // namespace

GameServices::GameServices(const Settings& settings, engine::Log& log, bool player_closes_adverts)
    : _settings(settings), _log(log), _links(settings, log), _ads(adConfig(settings, player_closes_adverts)) {}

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
    // The identifiers and links are settings, never scene data: the components ask the engine.
    s.ad_units = adUnits(_settings);
    s.links_by_name = {_settings.links.begin(), _settings.links.end()};
    return s;
}

}  // namespace app
