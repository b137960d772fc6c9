// The headless backend: services that record what they were asked, for tests and scripted
// playthroughs without a window.
#pragma once

#include <map>
#include <string>
#include <vector>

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

}  // namespace headless
