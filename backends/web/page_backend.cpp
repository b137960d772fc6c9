// The page's backend; see page_backend.h.
#include "backends/web/page_backend.h"

#include <emscripten.h>

#include <atomic>

namespace {

// Backs the page passed on and the game has not yet heard. The page calls on the main thread
// between frames; atomic all the same, as the page's script is not ours to order.
std::atomic<int> g_pending_backs{0};

}  // namespace

extern "C" {

// The page's history went Back (or its Escape key was pressed outside the canvas's reach).
EMSCRIPTEN_KEEPALIVE void escape_room_back() { ++g_pending_backs; }

}

EM_JS(void, escape_room_first_frame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

namespace web {

bool PageBackend::pump(engine::Engine& engine) {
    const bool open = _window.pump(engine);
    for (int n = g_pending_backs.exchange(0); n > 0; --n) engine.key("Escape");
    return open;
}

void PageBackend::present(engine::Engine& engine) {
    _window.present(engine);
    if (_window.presentedFrames() == 1) escape_room_first_frame();
}

std::unique_ptr<PageBackend> openPageBackend(engine::Log& log, const sdl::WindowOptions& options, std::string& error) {
    auto backend = std::make_unique<PageBackend>(log);
    if (!backend->open(options, error)) return nullptr;
    return backend;
}

}  // namespace web
