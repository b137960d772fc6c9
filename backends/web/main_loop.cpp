// The browser's main loop; see main_loop.h.
#include "backends/web/main_loop.h"

#include <emscripten.h>

#include <utility>

EM_JS(void, escape_room_game_over, (), {
    if (Module["onGameOver"]) Module["onGameOver"]();
});

namespace web {

namespace {

std::function<bool()>& current() {
    static std::function<bool()> turn;
    return turn;
}

void step() {
    if (!current() || current()()) return;
    emscripten_cancel_main_loop();
    current() = nullptr;  // the engine, the canvas's renderer and the sound go with it
    escape_room_game_over();
}

}  // namespace

void runMainLoop(std::function<bool()> turn) {
    current() = std::move(turn);
    // Zero frames a second: the browser's own animation frames, which stop while the page is
    // hidden. The last argument gives up the caller's stack rather than returning to it.
    emscripten_set_main_loop(step, 0, 1);
    __builtin_unreachable();
}

}  // namespace web
