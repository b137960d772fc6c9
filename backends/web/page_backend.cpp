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

// A text file offered to the player as a download, as the page's own link would.
EM_JS(void, escape_room_download, (const char* name, const char* text), {
    const blob = new Blob([UTF8ToString(text)], {type: "text/plain"});
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});

namespace web {

bool PageBackend::download(const std::string& name, const std::string& text) {
    escape_room_download(name.c_str(), text.c_str());
    return true;
}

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
