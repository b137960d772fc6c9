// Sound through SDL2_mixer: clips from the sounds folder loaded once, each sound source on a
// channel of its own, and each mixer's gain applied as the volume of the channels routed to it,
// those already playing included. Without a sound device the game plays on, silent.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/services.h"

namespace sdl {

// Linear gain of a level in decibels: 10^(dB/20), and 0 at -80 dB or below.
float gainOfDecibels(float db);

class Audio final : public engine::AudioOut {
public:
    Audio(engine::Log& log, std::string folder);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the sound device; false (logged once) when there is none.
    bool open();
    bool isOpen() const { return _open; }

    void play(const engine::SoundSource& source) override;
    void stop(const engine::SoundSource& source) override;
    void setMixerGain(const std::string& mixer, float db) override;

    // A scene is about to be replaced (Window::sceneSwapped): its sounds end with it, and the
    // sources it held are forgotten before their addresses can be reused.
    void stopAll();
    // The app went to the background (true) or came back (false).
    void pause(bool paused);

    int playingCount() const;

private:
    struct Channel {
        const void* source = nullptr;  // identity only; never dereferenced
        std::string mixer;
        float volume = 1.0f;
    };
    Mix_Chunk* chunk(const std::string& clip);
    float gain(const std::string& mixer) const;
    void applyVolume(int channel);

    engine::Log& _log;
    std::string _folder;
    bool _open = false;
    bool _subsystem = false;
    std::map<std::string, Mix_Chunk*> _chunks;  // null for a clip that failed, so it is logged once
    std::map<std::string, float> _gains;        // linear
    std::vector<Channel> _channels;
};

}  // namespace sdl
