// The page's backend; see page_backend.h.
#include "backends/web/page_backend.h"

#include <SDL.h>
#include <emscripten.h>

#include <atomic>
#include <utility>

#include "backends/sdl/layout.h"
#include "platform/engine.h"
#include "platform/pointer.h"

namespace {

// Backs the page passed on and the game has not yet heard. The page calls on the main thread
// between frames; atomic all the same, as the page's script is not ours to order.
std::atomic<int> g_pending_backs{0};
std::atomic<bool> g_held{false};

// The side of a finger-sized target on a phone, in CSS pixels.
constexpr float kFingerCss = 48.0f;

}  // namespace

extern "C" {

// The page's history went Back (or its Escape key was pressed outside the canvas's reach).
EMSCRIPTEN_KEEPALIVE void escape_room_back() { ++g_pending_backs; }

// The page covers the game (a phone held upright: turn it) or uncovers it.
EMSCRIPTEN_KEEPALIVE void escape_room_hold(int held) { g_held = held != 0; }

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

// The canvas's size in CSS pixels, the unit of a phone's finger-sized targets.
EM_JS(int, escape_room_canvas_css_width, (), { return Module["canvas"] ? Module["canvas"].clientWidth : 0; });
EM_JS(int, escape_room_canvas_css_height, (), { return Module["canvas"] ? Module["canvas"].clientHeight : 0; });

// The frames shown so far, for the page's benchmark.
EM_JS(void, escape_room_presented, (double frames), {
    Module["presentedFrames"] = frames;
});

namespace web {

bool PageBackend::open(sdl::WindowOptions options, std::string& error) {
    options.paced = false;
    options.sound_beside = false;
    if (!_window.open(options, error)) return false;
    // SDL reports the page's beforeunload as the app terminating, which the window takes for
    // a close. The game would end on it and the page go back in its history while the browser
    // is still loading the next page, and that cancels the load: a reload, the network on or
    // off, would land on the page before. A beforeunload the browser does not follow through
    // would have ended the game as well.
    SDL_EventState(SDL_APP_TERMINATING, SDL_IGNORE);
    return true;
}

bool PageBackend::download(const std::string& name, const std::string& text) {
    escape_room_download(name.c_str(), text.c_str());
    return true;
}

bool PageBackend::pump(engine::Engine& engine) {
    const bool open = _window.pump(engine);
    // Every press is taken over at least 48 CSS pixels, whatever the page's size.
    const sdl::Letterbox box = sdl::Letterbox::fit(escape_room_canvas_css_width(), escape_room_canvas_css_height());
    engine.setMinTarget(box.touchSquare(kFingerCss, engine::PointerDispatch::kMinTarget));
    for (int n = g_pending_backs.exchange(0); n > 0; --n) {
        if (_leaves_on_back && _leaves_on_back(engine)) {
            engine.quit();
            break;
        }
        engine.key("Escape");
    }
    return open;
}

float PageBackend::frameDelta() {
    const float dt = _window.frameDelta();
    const bool held = g_held;
    const bool was_held = std::exchange(_was_held, held);
    return held || was_held ? 0.0f : dt;
}

bool PageBackend::suspended() const { return g_held || _window.suspended(); }

void PageBackend::present(engine::Engine& engine) {
    _frame_start = emscripten_get_now();
    const long before = _window.presentedFrames();
    _window.present(engine);
    const long after = _window.presentedFrames();
    _changed = after != before;
    // What falls due within a frame after the first due event is gathered into one frame, as
    // the desktop window does.
    _next_due = _changed ? 0.0 : engine.nextDue(_pacing.period);
    if (!_changed) return;
    escape_room_presented(static_cast<double>(after));
    if (after == 1) escape_room_first_frame();
}

double PageBackend::restBeforeNextFrame() const {
    if (suspended()) return _pacing.idle_bound;
    if (_changed) return 0.0;  // the animation frames keep the period themselves
    const engine::FrameWait wait =
        engine::frameWait(_pacing, emscripten_get_now() / 1000.0, _frame_start / 1000.0, _changed, _next_due);
    return wait.sleep + wait.for_input;
}

std::unique_ptr<PageBackend> openPageBackend(engine::Log& log, const sdl::WindowOptions& options,
                                             PageBackend::LeavesOnBack leaves, std::string& error) {
    auto backend = std::make_unique<PageBackend>(log, std::move(leaves));
    if (!backend->open(options, error)) return nullptr;
    return backend;
}

}  // namespace web
