// Sound through SDL2_mixer.
#include "backends/sdl/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/asset_names.h"
#include "platform/widgets.h"

namespace sdl {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;
}  // namespace

float gainOfDecibels(float db) {
    if (!(db > -80.0f)) return 0.0f;  // NaN is silence too
    return std::pow(10.0f, db / 20.0f);
}

Audio::Audio(engine::Log& log, std::string folder) : _log(log), _folder(std::move(folder)) {}

Audio::~Audio() {
    if (_open) {
        Mix_HaltChannel(-1);
        for (auto& [clip, c] : _chunks)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::open() {
    if (_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _log.write(std::string("no sound device, playing silent: ") + SDL_GetError());
        return false;
    }
    _subsystem = true;
    // On failure the audio subsystem stays up until this goes: shutting it down waits for
    // SDL's device-watching thread to wake, a tenth of a second the first frame need not wait.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        _log.write(std::string("no sound device, playing silent: ") + Mix_GetError());
        return false;
    }
    _open = true;
    _channels.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), Channel{});
    return true;
}

Mix_Chunk* Audio::chunk(const std::string& clip) {
    if (auto it = _chunks.find(clip); it != _chunks.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (!engine::isPlainAssetName(clip)) {
        _log.write("sound '" + clip + "' is not played: not a plain file name");
    } else {
        const std::string path = _folder + "/" + clip;
        c = Mix_LoadWAV(path.c_str());
        const std::string error = c ? "" : Mix_GetError();
        // The Ogg sounds are encoded from WAV files of the same name; a build of the mixer
        // without Ogg support plays those instead, where they were shipped.
        const std::string ogg = ".ogg";
        if (!c && clip.size() > ogg.size() && clip.compare(clip.size() - ogg.size(), ogg.size(), ogg) == 0) {
            const std::string wav = path.substr(0, path.size() - ogg.size()) + ".wav";
            c = Mix_LoadWAV(wav.c_str());
        }
        if (!c) _log.write("sound '" + clip + "' is not played: " + path + ": " + error);
    }
    _chunks.emplace(clip, c);
    return c;
}

float Audio::gain(const std::string& mixer) const {
    auto it = _gains.find(mixer);
    return it == _gains.end() ? 1.0f : it->second;
}

void Audio::applyVolume(int channel) {
    const Channel& c = _channels[static_cast<std::size_t>(channel)];
    const float v = std::clamp(c.volume * gain(c.mixer), 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void Audio::play(const engine::SoundSource& source) {
    if (!_open) return;
    Mix_Chunk* c = chunk(source.clip);
    if (!c) return;
    // A source plays one sound at a time: playing it again restarts it on its channel.
    int channel = -1;
    for (std::size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].source == &source) {
            if (channel < 0 && Mix_Playing(static_cast<int>(i))) channel = static_cast<int>(i);
            else _channels[i].source = nullptr;
        }
    if (channel < 0) {
        for (std::size_t i = 0; i < _channels.size() && channel < 0; ++i)
            if (!Mix_Playing(static_cast<int>(i))) channel = static_cast<int>(i);
        if (channel < 0 && _channels.size() < kMostChannels) {
            channel = static_cast<int>(_channels.size());
            _channels.resize(static_cast<std::size_t>(
                Mix_AllocateChannels(static_cast<int>(std::min<std::size_t>(_channels.size() * 2, kMostChannels)))));
        }
        if (channel < 0) channel = Mix_GroupOldest(-1);  // every channel busy: the oldest gives way
    }
    if (channel < 0) return;
    Channel& ch = _channels[static_cast<std::size_t>(channel)];
    ch.source = &source;
    ch.mixer = source.mixer;
    ch.volume = source.volume;
    // Volume first, so not one sample is mixed at the level of the channel's last sound.
    applyVolume(channel);
    if (Mix_PlayChannel(channel, c, source.loop ? -1 : 0) < 0) {
        ch.source = nullptr;
        _log.write("sound '" + source.clip + "' is not played: " + Mix_GetError());
    }
}

void Audio::stop(const engine::SoundSource& source) {
    if (!_open) return;
    for (std::size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].source == &source) {
            Mix_HaltChannel(static_cast<int>(i));
            _channels[i].source = nullptr;
        }
}

void Audio::setMixerGain(const std::string& mixer, float db) {
    _gains[mixer] = gainOfDecibels(db);
    if (!_open) return;
    for (std::size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].mixer == mixer) applyVolume(static_cast<int>(i));
}

void Audio::stopAll() {
    if (_open) Mix_HaltChannel(-1);
    for (Channel& c : _channels) c.source = nullptr;
}

void Audio::pause(bool paused) {
    if (!_open) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

int Audio::playingCount() const { return _open ? Mix_Playing(-1) : 0; }

}  // namespace sdl
