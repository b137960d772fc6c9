// The platform services the game runs with: recording ones headless, the window's otherwise,
// and the links checked against the settings before any is opened.
#pragma once

#include <memory>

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
    void attach(engine::Engine& engine);

    headless::RecordingAudio& recordingAudio() { return _recording_audio; }
    headless::RecordingLinks& recordingLinks() { return _recording_links; }

private:
    const Settings& _settings;
    engine::Log& _log;
    headless::RecordingAudio _recording_audio;
    headless::RecordingLinks _recording_links;
    CheckedLinks _links;
    engine::AudioOut* _audio = nullptr;
    engine::SpriteCache* _sprites = nullptr;
};

}  // namespace app
