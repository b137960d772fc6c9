// The platform services the game runs with.
#include "app/services.h"

namespace app {

bool CheckedLinks::open(const std::string& url) {
    bool listed = false;
    for (const auto& [name, link] : _settings.links) listed = listed || link == url;
    if (!listed || !isHttpsUrl(url)) {
        _log.write("refused to open a link that the settings do not list: " + url);
        return false;
    }
    return _opener && _opener->open(url);
}

GameServices::GameServices(const Settings& settings, engine::Log& log, bool)
    : _settings(settings), _log(log), _links(settings, log) {
    _audio = &_recording_audio;
    _links.setOpener(&_recording_links);
}

void GameServices::useWindow(engine::AudioOut* audio, engine::LinkOpener* links,
                             engine::SpriteCache* sprites) {
    if (audio) _audio = audio;
    if (links) _links.setOpener(links);
    _sprites = sprites;
}

engine::Services GameServices::services() {
    engine::Services s;
    s.log = &_log;
    s.audio = _audio;
    s.links = &_links;
    s.sprites = _sprites;
    s.ads = nullptr;
    return s;
}

void GameServices::attach(engine::Engine&) {}

}  // namespace app
