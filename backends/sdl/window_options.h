// What a window is opened with. Plain data with no SDL in it: the app fills it in whether or not
// the build has a window backend, and the page's backend takes the same, with what a browser
// asks of it set (backends/web/page_backend.h).
#pragma once

#include <string>
#include <vector>

namespace sdl {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool software = false;
    std::string title = "Escape Room";
    std::string assets;  // folder with sprites/, sounds/, fonts/
    // The sprites the first frame shows: rasterised on workers while the window system is set
    // up, so the first frame does not wait for both one after the other.
    std::vector<std::string> first_sprites;
    // Frames held to the display's pace: at its refresh where presenting waits for it, else at
    // most 60 a second, and while nothing changes on screen, no sooner than input or the
    // engine's next due event (platform/pacing.h). Off, pump() never waits (scripts, tests).
    bool paced = false;
    // A walkthrough is the only player: the pointer, touch and keys of the window system (the
    // pointer resting over the window as it maps, a stray click) would land between a scripted
    // press and its release, so they are not passed on. Closing, resizing and going to the
    // background still are.
    bool scripted = false;
    // The process ends when this window goes (the game's own window): its sound device is left
    // for the exit to close (Audio::leaveForExit), which quits at once rather than wait on
    // SDL's sound threads. Off (tests open many windows in one process), the device is closed.
    bool leave_sound_to_exit = false;
    // The sound device opens on a thread of its own beside the window system's set-up and the
    // first frame (Audio::openBeside), so that neither waits for it. Off, it opens on the main
    // thread once the window is up: a browser lets a page open sound only on its own thread.
    bool sound_beside = true;
};

}  // namespace sdl
