// The backend contract: everything a platform (a window, no window at all, a browser page)
// supplies to run the game, in one place. The engine knows a backend only through this class.
//
// A backend:
//  - lends the engine its services (sound out, outside links, sprite preparation; null for
//    none), handed over through engine::Services together with the backend itself;
//  - feeds in the player's input: pump() hands every pending platform event to the engine's
//    input entry points (Engine::pointerDown/pointerMove/pointerUp/pointerLeave in canvas
//    pixels of 1920x1080, Engine::key by name, "Escape" for Escape and the phone's Back); the
//    engine passes it down through its input layers (platform/input.h), the top one first;
//  - measures time: frameDelta() gives the real seconds since the previous frame; the engine
//    never reads the wall clock. A backend that paces its frames waits in pump(): for the rest
//    of its frame period, and after a frame that showed nothing new, for input or until the
//    engine's next due event (Engine::nextDue), by the rule of platform/pacing.h;
//  - draws: present() shows the engine's scene, the advert overlay (AdService::overlay) and the
//    cursor (Engine::cursor) after a frame, or nothing when nothing on screen changed (a window
//    may redraw only what did); screenshot() writes the frame at the canvas size;
//  - on a scene swap: sceneSwapped() runs just before a new scene replaces the old one; the
//    outgoing scene's sounds end there (its sprites were prepared before, by SpriteCache);
//  - in the background (minimised, hidden, the phone's app switcher): suspended() is true, no
//    frame runs, sound is paused, and the time away never reaches frameDelta(); in front again
//    play goes on from where it stood.
//
// The main loop is stepFrame(), one turn at a time, so that a platform that calls the game
// back (a browser's animation frame) drives it as easily as a loop that calls the platform.
#pragma once

#include <string>

namespace engine {

class AudioOut;
class Engine;
class LinkOpener;
class SpriteCache;

class Backend {
public:
    virtual ~Backend() = default;

    // Services, valid for the backend's life; null for none.
    virtual AudioOut* audio() { return nullptr; }
    virtual LinkOpener* links() { return nullptr; }
    virtual SpriteCache* sprites() { return nullptr; }

    // Hands pending platform events to the engine; false once the player closed the app.
    virtual bool pump(Engine& engine) = 0;
    // Real seconds since the previous call; 0 while suspended.
    virtual float frameDelta() = 0;
    // In the background: no frame runs and the game clock stands still.
    virtual bool suspended() const { return false; }

    // Shows the frame that just ran, if it changed anything; presentedFrames() counts the frames
    // shown.
    virtual void present(Engine& engine) = 0;
    virtual long presentedFrames() const = 0;
    // The current frame at the canvas size (1920x1080) to a PNG; false with a message.
    virtual bool screenshot(Engine& engine, const std::string& path, std::string& error) = 0;

    // A new scene is about to replace the current one: the outgoing scene's sounds end.
    virtual void sceneSwapped() {}

    // A platform whose files are not the program's own (a browser page) hands a file of text
    // to the player as a download named `name`; false where files are written directly.
    virtual bool download(const std::string& name, const std::string& text) {
        (void)name;
        (void)text;
        return false;
    }
};

// One turn of the main loop: pending events, then (unless the backend is suspended) one
// engine frame and its presentation. False once the game is over: the player closed the app
// or the game asked to quit.
bool stepFrame(Engine& engine, Backend& backend);

}  // namespace engine
