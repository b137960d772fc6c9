// The platform services the game runs with: recording ones headless, the window's otherwise,
// the links checked against the settings before any is opened, and the simulated adverts.
#pragma once

#include <memory>

#include "ads/simulated_service.h"
#include "app/settings.h"
#include "backends/headless/headless.h"
#include "platform/engine.h"

namespace app {

// Opens only addresses that the settings list, and only https ones.
class CheckedLinks final : public engine::LinkOpener {
public:
    CheckedLinks(const Settings& settings, engine::Log& log) : _settings(settings), _log(log) {}
    void setOpener(engine::LinkOpener* opener) { _opener = opener; }
    bool open(const std::string& url) override;

private:
    const Settings& _settings;
    engine::Log& _log;
    engine::LinkOpener* _opener = nullptr;
};

class GameServices {
public:
    GameServices(const Settings& settings, engine::Log& log, bool windowed);
    void useWindow(engine::AudioOut* audio, engine::LinkOpener* links, engine::SpriteCache* sprites);
    engine::Services services();

    headless::RecordingAudio& recordingAudio() { return _recording_audio; }
    headless::RecordingLinks& recordingLinks() { return _recording_links; }
    // What a window draws over the canvas (banner, full-screen advert) and where its presses
    // go first: `ads().click(canvas_point)`.
    ads::SimulatedAdService& ads() { return _ads; }

private:
    const Settings& _settings;
    engine::Log& _log;
    headless::RecordingAudio _recording_audio;
    headless::RecordingLinks _recording_links;
    CheckedLinks _links;
    ads::SimulatedAdService _ads;
    engine::AudioOut* _audio = nullptr;
    engine::SpriteCache* _sprites = nullptr;
};

}  // namespace app
