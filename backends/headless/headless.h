// The headless backend: no window, no input of its own and a fixed frame rate; services that
// record what they were asked, for tests and scripted playthroughs.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/services.h"

namespace headless {

class RecordingAudio final : public engine::AudioOut {
public:
    struct Played {
        std::string clip;
        std::string mixer;
        std::string source;  // the name of the object that carries the sound source
    };
    void play(const engine::SoundSource& source) override;
    void stop(const engine::SoundSource& source) override;
    void setMixerGain(const std::string& mixer, float db) override { gains[mixer] = db; }

    // True when a sound routed to `mixer` would be heard (above -80 dB).
    bool audible(const std::string& mixer) const;
    std::size_t count(const std::string& source) const;

    std::vector<Played> played;
    std::map<std::string, float> gains;
};

class RecordingLinks final : public engine::LinkOpener {
public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// The backend contract with nothing outside: no events, a fixed delta of 1/fps, nothing drawn
// (frames are counted). Screenshots go to an offscreen renderer when the build has one.
class Backend final : public engine::Backend {
public:
    using Screenshot = std::function<bool(engine::Engine&, const std::string& path, std::string& error)>;
    explicit Backend(float fps, Screenshot screenshot = {}) : _dt(1.0f / fps), _screenshot(std::move(screenshot)) {}

    engine::AudioOut* audio() override { return &recording_audio; }
    engine::LinkOpener* links() override { return &recording_links; }

    bool pump(engine::Engine&) override { return true; }
    float frameDelta() override { return _dt; }
    void present(engine::Engine&) override { ++_presented; }
    long presentedFrames() const override { return _presented; }
    bool screenshot(engine::Engine& engine, const std::string& path, std::string& error) override;

    RecordingAudio recording_audio;
    RecordingLinks recording_links;

private:
    float _dt;
    Screenshot _screenshot;
    long _presented = 0;
};

}  // namespace headless
