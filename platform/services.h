// Interfaces of the platform services that a backend provides: sound output, outside links
// and sprite preparation. Each has a headless implementation that records what it was asked.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/types.h"

namespace engine {

class SoundSource;

class AudioOut {
public:
    virtual ~AudioOut() = default;
    virtual void play(const SoundSource& source) = 0;
    virtual void stop(const SoundSource& source) = 0;
    // The summed exposed parameters of a mixer, in decibels, applied as the gain of every
    // sound routed to it (-80 dB and below is silence).
    virtual void setMixerGain(const std::string& mixer, float db) = 0;
};

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool open(const std::string& url) = 0;
};

// The build's outside links by name ("home", ...): settings, reaching the components through
// the engine's services, so that no address lives in code or scenes.
using LinkAddresses = std::map<std::string, std::string, std::less<>>;

// Prepares the sprites of a scene that is loading. `decode` runs on the loading worker;
// `upload` on the main thread just before the scene is swapped in.
class SpriteCache {
public:
    virtual ~SpriteCache() = default;
    virtual void decode(const std::vector<std::string>& sprites) = 0;
    virtual void upload() = 0;
};

// Keeps what the player did in this run, so that it can be saved when they ask (a session to
// send with a bug report). Nothing is written unless save() is called.
class SessionKeeper {
public:
    virtual ~SessionKeeper() = default;
    // True with `where` saying where the session went; false with `where` saying why not.
    virtual bool save(std::string& where) = 0;
};

// How a custom cursor is shown: by the system's cursor (Automatic), or hidden there and drawn
// by the game at the pointer (Drawn), for platforms whose system cursor cannot take the sprite.
enum class CursorMode { Automatic, Drawn };

struct CursorState {
    std::string sprite;  // "" for the platform's default cursor
    Vec2 hot_spot;
    CursorMode mode = CursorMode::Automatic;
    unsigned generation = 0;  // bumped at every change, so a backend applies only changes
};

}  // namespace engine
