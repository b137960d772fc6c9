// Sound through SDL2_mixer: clips from the sounds folder loaded once, each sound source on a
// channel of its own, and each mixer's gain applied as the volume of the channels routed to it,
// those already playing included. Without a sound device the game plays on, silent. The device
// may be opened beside the first frame (openBeside) and left open for a quitting process to end.
#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>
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
    // Opens the sound device on a thread of its own, so that the first frame does not wait for
    // it (tens of milliseconds, more with some drivers). Sounds played meanwhile wait in a short
    // queue, one per source, and start once it is open; with no device they are dropped.
    // `done` runs on that thread when the attempt ends (to wake a main loop waiting for input).
    // Call once SDL's video is up, from the main thread, which must start no other SDL
    // subsystem meanwhile; not where sound must be opened on the main thread (a browser).
    void openBeside(std::function<void()> done);
    // Takes over the device once an open beside has ended, and starts the queued sounds. Main
    // thread; play() and the rest call it too.
    void settle();
    // Whether the device is open, waiting for an open beside to end.
    bool isOpen();

    void play(const engine::SoundSource& source) override;
    void stop(const engine::SoundSource& source) override;
    void setMixerGain(const std::string& mixer, float db) override;

    // A scene is about to be replaced (Window::sceneSwapped): its sounds end with it, and the
    // sources it held are forgotten before their addresses can be reused.
    void stopAll();
    // The app went to the background (true) or came back (false).
    void pause(bool paused);
    // For a process about to exit: every sound stops and the clips are freed, but the device
    // and SDL's sound threads are left for the exit to end. Closing them waits for those
    // threads to wake (a buffer's time; a tenth of a second and more for a driver that found no
    // device), which a player who quits need not wait for. The destructor then closes nothing.
    void leaveForExit();

    int playingCount() const;

private:
    // A sound to start: the source's identity (never dereferenced) and what it plays.
    struct Request {
        const void* source = nullptr;
        std::string clip, mixer;
        float volume = 1.0f;
        bool loop = false;
    };
    struct Channel {
        const void* source = nullptr;  // identity only; never dereferenced
        std::string mixer;
        float volume = 1.0f;
    };
    // The device's own steps, on whichever thread opens it; false with the reason logged.
    bool openDevice();
    void opened();
    // Joins the thread of an open beside and, when it opened the device, starts the queue.
    void takeOver();
    void start(const Request& r);
    Mix_Chunk* chunk(const std::string& clip);
    float gain(const std::string& mixer) const;
    void applyVolume(int channel);

    engine::Log& _log;
    std::string _folder;
    bool _open = false;
    bool _subsystem = false;
    bool _paused = false;
    bool _left = false;  // leaveForExit(): nothing is closed
    std::map<std::string, Mix_Chunk*> _chunks;  // null for a clip that failed, so it is logged once
    std::map<std::string, float> _gains;        // linear
    std::vector<Channel> _channels;
    // An open beside: the thread, whether it has ended, and what it found.
    std::thread _opener;
    std::atomic<bool> _opener_done{false};
    bool _opener_ok = false;
    std::vector<Request> _queued;  // while it runs
};

}  // namespace sdl
