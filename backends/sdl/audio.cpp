// Sound through SDL2_mixer.
#include "backends/sdl/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "platform/asset_names.h"
#include "platform/widgets.h"

namespace sdl {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;
constexpr std::size_t kMostQueued = 16;  // sounds asked for while the device opens
}  // namespace

float gainOfDecibels(float db) {
    if (!(db > -80.0f)) return 0.0f;  // NaN is silence too
    return std::pow(10.0f, db / 20.0f);
}

Audio::Audio(engine::Log& log, std::string folder) : _log(log), _folder(std::move(folder)) {}

Audio::~Audio() {
    if (_opener.joinable()) _opener.join();
    if (_left) return;
    if (_open) {
        Mix_HaltChannel(-1);
        for (auto& [clip, c] : _chunks)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::openDevice() {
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
    return true;
}

void Audio::opened() {
    _open = true;
    _channels.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), Channel{});
}

bool Audio::open() {
    if (_opener.joinable()) return isOpen();
    if (!_open && openDevice()) opened();
    return _open;
}

void Audio::openBeside(std::function<void()> done) {
    if (_open || _opener.joinable()) return;
    _opener = std::thread([this, done = std::move(done)] {
        _opener_ok = openDevice();
        // SDL keeps an error text per thread; a thread that SDL did not start must free its
        // own before it ends.
        SDL_TLSCleanup();
        _opener_done.store(true, std::memory_order_release);
        if (done) done();
    });
}

void Audio::settle() {
    if (_opener.joinable() && _opener_done.load(std::memory_order_acquire)) takeOver();
}

bool Audio::isOpen() {
    if (_opener.joinable()) takeOver();
    return _open;
}

void Audio::takeOver() {
    _opener.join();
    std::vector<Request> queued;
    queued.swap(_queued);
    if (!_opener_ok) return;  // dropped: there is nothing to play them on
    opened();
    if (_paused) Mix_Pause(-1);
    for (const Request& r : queued) start(r);
}

namespace {

// A sound read whole through the bounded reader, like every other input file, then decoded
// from memory; null with `error` set when it cannot be.
Mix_Chunk* loadSound(const std::string& path, std::string& error) {
    const auto bytes = engine::readBoundedFile(path, engine::kMaxSoundBytes, error);
    if (!bytes) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!c) error = Mix_GetError();
    return c;
}

}  // namespace

Mix_Chunk* Audio::chunk(const std::string& clip) {
    if (auto it = _chunks.find(clip); it != _chunks.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (!engine::isPlainAssetName(clip)) {
        _log.write("sound '" + clip + "' is not played: not a plain file name");
    } else {
        const std::string path = _folder + "/" + clip;
        std::string error;
        c = loadSound(path, error);
        // The Ogg sounds are encoded from WAV files of the same name; a build of the mixer
        // without Ogg support plays those instead, where they were shipped.
        const std::string ogg = ".ogg";
        if (!c && clip.size() > ogg.size() && clip.compare(clip.size() - ogg.size(), ogg.size(), ogg) == 0) {
            const std::string wav = path.substr(0, path.size() - ogg.size()) + ".wav";
            std::string wav_error;
            c = loadSound(wav, wav_error);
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
    settle();
    const Request r{&source, source.clip, source.mixer, source.volume, source.loop};
    if (_open) return start(r);
    if (!_opener.joinable()) return;
    // Waiting for the device: the source's latest sound, in the order asked, a few at most.
    std::erase_if(_queued, [&](const Request& q) { return q.source == r.source; });
    if (_queued.size() < kMostQueued) _queued.push_back(r);
}

void Audio::start(const Request& r) {
    Mix_Chunk* c = chunk(r.clip);
    if (!c) return;
    // A source plays one sound at a time: playing it again restarts it on its channel.
    int channel = -1;
    for (std::size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].source == r.source) {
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
    ch.source = r.source;
    ch.mixer = r.mixer;
    ch.volume = r.volume;
    // Volume first, so not one sample is mixed at the level of the channel's last sound.
    applyVolume(channel);
    if (Mix_PlayChannel(channel, c, r.loop ? -1 : 0) < 0) {
        ch.source = nullptr;
        _log.write("sound '" + r.clip + "' is not played: " + Mix_GetError());
    }
}

void Audio::stop(const engine::SoundSource& source) {
    settle();
    std::erase_if(_queued, [&](const Request& q) { return q.source == &source; });
    if (!_open) return;
    for (std::size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].source == &source) {
            Mix_HaltChannel(static_cast<int>(i));
            _channels[i].source = nullptr;
        }
}

void Audio::setMixerGain(const std::string& mixer, float db) {
    settle();
    _gains[mixer] = gainOfDecibels(db);
    if (!_open) return;
    for (std::size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].mixer == mixer) applyVolume(static_cast<int>(i));
}

void Audio::stopAll() {
    _queued.clear();
    if (_open) Mix_HaltChannel(-1);
    for (Channel& c : _channels) c.source = nullptr;
}

void Audio::pause(bool paused) {
    _paused = paused;
    if (!_open) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void Audio::leaveForExit() {
    if (_opener.joinable()) takeOver();
    _queued.clear();
    if (_open) {
        // The mixer holds its lock while it stops them: no clip is read once this returns.
        Mix_HaltChannel(-1);
        for (auto& [clip, c] : _chunks)
            if (c) Mix_FreeChunk(c);
    }
    _chunks.clear();
    _left = true;
}

int Audio::playingCount() const { return _open ? Mix_Playing(-1) : 0; }

}  // namespace sdl
