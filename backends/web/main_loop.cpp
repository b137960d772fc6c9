// The browser's main loop; see main_loop.h.
#include "backends/web/main_loop.h"

#include <emscripten.h>

#include <utility>

#include "backends/web/page_backend.h"

EM_JS(void, escape_room_game_over, (), {
    if (Module["onGameOver"]) Module["onGameOver"]();
});

// The loop stops asking for animation frames; a timer, or the page on input, wakes it.
EM_JS(void, escape_room_rest, (double ms), {
    Module["gameResting"] = true;
    clearTimeout(Module["gameWakeTimer"]);
    Module["gameWakeTimer"] = setTimeout(function () {
        Module["gameResting"] = false;
        Module["_escape_room_wake"]();
    }, ms);
});

namespace web {

namespace {

struct Loop {
    std::function<bool()> turn;
    PageBackend* page = nullptr;
    bool resting = false;
};

Loop& loop() {
    static Loop l;
    return l;
}

// Waits shorter than this are left to the next animation frame, which comes about as soon.
constexpr double kShortestRest = 0.5 / 60.0;

void step() {
    Loop& l = loop();
    if (!l.turn) return;
    if (!l.turn()) {
        emscripten_cancel_main_loop();
        l.page = nullptr;
        l.turn = nullptr;  // the engine, the canvas's renderer and the sound go with it
        escape_room_game_over();
        return;
    }
    const double rest = l.page->restBeforeNextFrame();
    if (rest < kShortestRest) return;
    emscripten_pause_main_loop();
    l.resting = true;
    escape_room_rest(rest * 1000.0);
}

}  // namespace

void runMainLoop(PageBackend& page, std::function<bool()> turn) {
    loop().turn = std::move(turn);
    loop().page = &page;
    // Zero frames a second: the browser's own animation frames, which stop while the page is
    // hidden. The last argument gives up the caller's stack rather than returning to it.
    emscripten_set_main_loop(step, 0, 1);
    __builtin_unreachable();
}

}  // namespace web

extern "C" {

// The rest is over: its timer ran out, or the page saw input, a resize or a turn.
EMSCRIPTEN_KEEPALIVE void escape_room_wake() {
    web::Loop& l = web::loop();
    if (!l.resting || !l.turn) return;
    l.resting = false;
    emscripten_resume_main_loop();
}

}
