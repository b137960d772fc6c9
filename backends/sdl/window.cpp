// The SDL2 window: opens the window system's window and renderer and wires the pieces that
// serve it, each a concern of its own: event translation (events.h), app life (app_life.h),
// frame timing (pacer.h), presenting (presenter.h), the cursor (cursor.h), capture
// (capture.h), sound, links and offscreen screenshots.
#include "backends/sdl/window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <thread>

#include "backends/sdl/app_life.h"
#include "backends/sdl/audio.h"
#include "backends/sdl/capture.h"
#include "backends/sdl/cursor.h"
#include "backends/sdl/draw.h"
#include "backends/sdl/events.h"
#include "backends/sdl/layout.h"
#include "backends/sdl/links.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/pacer.h"
#include "backends/sdl/presenter.h"

namespace sdl {

namespace {

// The engine as where the window's input goes.
class EngineInput final : public InputSink {
public:
    explicit EngineInput(engine::Engine& e) : _e(e) {}
    void pointerDown(engine::Vec2 p) override { _e.pointerDown(p); }
    void pointerMove(engine::Vec2 p) override { _e.pointerMove(p); }
    void pointerUp(engine::Vec2 p) override { _e.pointerUp(p); }
    void pointerLeave() override { _e.pointerLeave(); }
    void key(const std::string& name) override { _e.key(name); }

private:
    engine::Engine& _e;
};

}  // namespace

struct Window::Impl {
    engine::Log& log;
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool video = false;
    std::unique_ptr<SceneDrawer> drawer;
    std::unique_ptr<Audio> sound;
    SystemLinks system_links;
    SystemCursor cursor;
    std::unique_ptr<Offscreen> offscreen;

    EventTranslator events;
    AppLife life;
    FramePacer pacer;
    std::unique_ptr<Presenter> presenter;
    bool changed = true;  // the last frame showed something new
    long presented = 0;

    explicit Impl(engine::Log& l) : log(l), system_links(l) {}

    ~Impl() {
        offscreen.reset();
        presenter.reset();
        drawer.reset();
        if (sound && options.leave_sound_to_exit) sound->leaveForExit();
        sound.reset();
        cursor.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void handle(const SDL_Event& e, engine::Engine& engine) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        EngineInput input(engine);
        const WindowAsk ask = events.translate(e, w, h, input);
        if (ask == WindowAsk::Redraw) presenter->redrawAll();
        if (!life.apply(ask)) return;
        if (sound) sound->pause(life.suspended());
        if (life.suspended()) {
            log.write("app in the background: play stands still");
        } else {
            // The time away is not game time: the next delta starts now.
            pacer.restart();
            presenter->redrawAll();
            log.write("app in front again: play goes on");
        }
    }
};

Window::Window(engine::Log& log) : _impl(std::make_unique<Impl>(log)) {}
Window::~Window() {
    // For the benchmarks, which read the log: how many frames the run put on screen.
    if (_impl->presented > 0) _impl->log.write("window: " + std::to_string(_impl->presented) + " frames presented");
}

bool Window::open(const WindowOptions& options, std::string& error) {
    Impl& w = *_impl;
    w.options = options;
    w.events = EventTranslator(options.scripted);
    // Setting up the window system takes tens of milliseconds of waiting on it: the first
    // frame's sprites are rasterised meanwhile, at the scale the requested size will give.
    SpriteStore early(w.log, nullptr, options.assets + "/sprites");
    early.setScale(Letterbox::fit(options.width, options.height).scale);
    std::jthread early_worker;
    if (!options.first_sprites.empty())
        early_worker = std::jthread([&early, names = options.first_sprites] { early.decode(names); });
    // The first click on a window that has no focus yet still counts, as a tap would.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    w.video = true;
    // The sound device opens beside the window and the first frame (or on this thread once the
    // window is up, below: WindowOptions::sound_beside); a frame waiting for input wakes when
    // it is done.
    w.sound = std::make_unique<Audio>(w.log, options.assets + "/sounds");
    if (options.sound_beside)
        w.sound->openBeside([] {
            SDL_Event done{};
            done.type = SDL_USEREVENT;
            SDL_PushEvent(&done);
        });
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height), flags);
    if (!w.window) {
        error = SDL_GetError();
        return false;
    }
    if (!options.software)
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) {
        // Drawing in software, the window's pixels go straight to the window system: left to
        // itself SDL would pass them through an OpenGL texture, which costs a tenth of a second
        // and some 100 MB before the first frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w.renderer) {
        error = SDL_GetError();
        return false;
    }
    // Text input would raise a phone's on-screen keyboard; the game takes no typing.
    SDL_StopTextInput();

    w.drawer = std::make_unique<SceneDrawer>(w.log, w.renderer, options.assets, true);
    w.presenter = std::make_unique<Presenter>(w.window, w.renderer, *w.drawer, w.cursor);
    const Letterbox box = w.presenter->outputBox();
    if (!box.empty()) w.drawer->sprites().setScale(box.scale);
    // Rasters made for another scale (a high-density screen, a window the system resized)
    // are dropped at the upload; the first draw makes them again.
    if (early_worker.joinable()) early_worker.join();
    w.drawer->sprites().adoptPending(early);
    if (!options.sound_beside) w.sound->open();
    w.pacer.choose(w.renderer, w.window);
    w.pacer.restart();
    return true;
}

engine::SpriteCache* Window::sprites() { return _impl->drawer ? &_impl->drawer->sprites() : nullptr; }
engine::AudioOut* Window::audio() { return _impl->sound.get(); }
engine::LinkOpener* Window::links() { return &_impl->system_links; }

bool Window::pump(engine::Engine& engine) {
    Impl& w = *_impl;
    if (!w.presenter) return false;
    SDL_Event e;
    if (w.life.suspended() && !w.life.closed()) {
        if (SDL_WaitEventTimeout(&e, 100)) w.handle(e, engine);
    } else if (w.options.paced && !w.life.closed()) {
        const bool busy = w.changed && w.drawer->sprites().rastersInFlight() > 0;
        if (w.pacer.wait(engine, busy, e)) w.handle(e, engine);
    }
    while (SDL_PollEvent(&e)) w.handle(e, engine);
    w.sound->settle();  // sounds asked for while the device opened start now
    return !w.life.closed();
}

bool Window::suspended() const { return _impl->life.suspended(); }

float Window::frameDelta() {
    const float dt = _impl->pacer.delta();
    return _impl->life.suspended() ? 0.0f : dt;
}

void Window::present(engine::Engine& engine) {
    Impl& w = *_impl;
    if (!w.presenter) return;
    w.changed = w.presenter->present(engine);
    if (!w.changed) return;
    if (++w.presented == 1) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
        w.log.write("window: first frame on screen (" + rendererName() + ", " + std::to_string(ow) + "x" +
                    std::to_string(oh) + ")");
    }
}

long Window::presentedFrames() const { return _impl->presented; }

bool Window::screenshot(engine::Engine& engine, const std::string& path, std::string& error) {
    Impl& w = *_impl;
    if (!w.offscreen) w.offscreen = std::make_unique<Offscreen>(w.log, w.options.assets);
    return w.offscreen->render(engine, path, error);
}

bool Window::capture(engine::Engine& engine, const std::string& path, std::string& error) {
    Impl& w = *_impl;
    if (!w.presenter) {
        error = "no window";
        return false;
    }
    if (w.presenter->outputBox().empty()) {
        error = "the window has no area";
        return false;
    }
    w.presenter->drawWhole(engine);
    const bool ok = captureOutput(w.renderer, path, error);
    SDL_RenderPresent(w.renderer);
    ++w.presented;
    return ok;
}

unsigned long Window::nativeId() const {
    if (!_impl->window) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(_impl->window, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(info.info.x11.window);
#endif
    return 0;
}

void Window::sceneSwapped() {
    if (_impl->sound) _impl->sound->stopAll();
}

std::string Window::rendererName() const {
    SDL_RendererInfo info;
    if (!_impl->renderer || SDL_GetRendererInfo(_impl->renderer, &info) != 0) return "";
    return info.name;
}

}  // namespace sdl
