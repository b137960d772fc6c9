// The SDL2 window: its event pump and app life, the sprite scale following the window's, the
// cursor, and presenting and capturing frames.
#include "backends/sdl/window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "backends/sdl/audio.h"
#include "backends/sdl/cursor.h"
#include "backends/sdl/draw.h"
#include "backends/sdl/layout.h"
#include "backends/sdl/links.h"
#include "platform/pacing.h"

namespace sdl {

namespace {

constexpr Uint64 kScaleSettleMs = 200;  // a resize drag re-rasterises once, when it stops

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

    bool software = false;  // the renderer draws into the window's surface
    bool closed = false;
    bool suspended = false;
    Uint64 last_counter = 0;
    long presented = 0;

    // Pacing: when the last frame started, and whether it showed anything new.
    engine::FramePacing pacing;
    bool vsync = false;
    double frame_start = -std::numeric_limits<double>::infinity();
    bool changed = true;

    // What the last frame shown drew, to find what the next one changes (damage.h); the
    // output it was drawn on; and whether the next must be drawn whole all the same (a window
    // uncovered, resized, back in front, or drawn over by a capture).
    DrawList items_before, items_now;
    SDL_Surface* last_surface = nullptr;
    SDL_Rect last_canvas{};
    SDL_Point last_size{};
    bool redraw_all = true;

    // The one finger that drives the pointer; others are ignored until it lifts.
    bool finger_down = false;
    SDL_FingerID finger = 0;

    // Sprite scale: follows the window's, once a resize has settled.
    float wanted_scale = 0.0f;
    Uint64 wanted_since = 0;

    explicit Impl(engine::Log& l) : log(l), system_links(l) {}

    ~Impl() {
        offscreen.reset();
        drawer.reset();
        if (sound && options.leave_sound_to_exit) sound->leaveForExit();
        sound.reset();
        cursor.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    Letterbox outputBox() const {
        int w = 0, h = 0;
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
        return Letterbox::fit(w, h);
    }

    // Window coordinates (points) to the canvas; mouse and touch both go through here.
    bool toCanvas(float x, float y, engine::Vec2& out) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const Letterbox box = Letterbox::fit(w, h);
        if (box.empty()) return false;
        out = box.toCanvas({x, y});
        return true;
    }

    void setSuspended(bool s) {
        if (s == suspended) return;
        suspended = s;
        if (sound) sound->pause(s);
        if (s) {
            log.write("app in the background: play stands still");
        } else {
            // The time away is not game time: the next delta starts now.
            last_counter = SDL_GetPerformanceCounter();
            redraw_all = true;
            log.write("app in front again: play goes on");
        }
    }

    static double seconds() {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    // Presenting waits for the display where the renderer syncs to it: the pacer then only
    // keeps a floor a little under the refresh, so that the two never beat; elsewhere it holds
    // frames to 60 a second. The software renderer's sync is SDL's own delay, not the display's,
    // so it is not asked for: the pacer does the same.
    void choosePace() {
        SDL_RendererInfo info;
        vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(window);
        const int refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
        pacing.period = vsync ? 0.95 / (refresh > 0 ? refresh : 60) : 1.0 / 60.0;
    }

    // Sleeps out the rest of the frame period; then, unless rasters for the frame just shown
    // are still being made, waits on for input or the engine's next due events (those a frame
    // apart gathered into one): a torch's step costs one frame, not that and one more.
    void waitForFrame(engine::Engine& engine) {
        const bool busy = changed && drawer->sprites().rastersInFlight() > 0;
        const engine::FrameWait wait =
            engine::frameWait(pacing, seconds(), frame_start, busy, busy ? 0.0 : engine.nextDue(pacing.period));
        if (wait.sleep > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait.sleep));
        SDL_Event e;
        if (wait.for_input > 0.0 && SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait.for_input * 1000.0))))
            handle(e, engine);
        frame_start = seconds();
    }

    static bool isPlayerInput(const SDL_Event& e) {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: return true;
            case SDL_WINDOWEVENT: return e.window.event == SDL_WINDOWEVENT_LEAVE;
            default: return false;
        }
    }

    void handle(const SDL_Event& e, engine::Engine& engine) {
        if (options.scripted && isPlayerInput(e)) return;
        engine::Vec2 p;
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: closed = true; break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: setSuspended(true); break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND: setSuspended(false); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: closed = true; break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: setSuspended(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN: setSuspended(false); break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: redraw_all = true; break;
                    case SDL_WINDOWEVENT_LEAVE:
                        if (!finger_down) engine.pointerLeave();
                        break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                // The phone's Back key is Escape to the game.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    engine.key("Escape");
                break;
            // Touch arrives as finger events; the mouse events SDL makes up from it are skipped
            // so that one tap is not two clicks.
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && toCanvas(e.motion.x, e.motion.y, p))
                    engine.pointerMove(p);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (!toCanvas(e.button.x, e.button.y, p)) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) engine.pointerDown(p);
                else engine.pointerUp(p);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                if (e.type == SDL_FINGERDOWN && !finger_down) {
                    finger_down = true;
                    finger = e.tfinger.fingerId;
                } else if (!finger_down || e.tfinger.fingerId != finger) {
                    break;
                }
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                const bool mapped = toCanvas(e.tfinger.x * w, e.tfinger.y * h, p);
                if (e.type == SDL_FINGERUP) {
                    finger_down = false;
                    if (mapped) engine.pointerUp(p);
                    // A lifted finger hovers over nothing.
                    engine.pointerLeave();
                } else if (mapped) {
                    if (e.type == SDL_FINGERDOWN) engine.pointerDown(p);
                    else engine.pointerMove(p);
                }
                break;
            }
            default: break;
        }
    }

    void followScale(float scale) {
        if (scale <= 0.0f) return;
        const Uint64 now = SDL_GetTicks64();
        if (scale != wanted_scale) {
            wanted_scale = scale;
            wanted_since = now;
        }
        SpriteStore& store = drawer->sprites();
        if (store.scale() != scale && (store.textureCount() == 0 || now - wanted_since >= kScaleSettleMs))
            store.setScale(scale);
    }

    // Where the game draws the cursor, in output pixels; false when it draws none.
    bool gameCursorAt(const Letterbox& box, engine::Vec2& at) const {
        if (!cursor.drawnByGame() || SDL_GetMouseFocus() != window || box.empty()) return false;
        int mx = 0, my = 0, ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetMouseState(&mx, &my);
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        if (ww <= 0 || wh <= 0) return false;
        at = {mx * static_cast<float>(ow) / ww, my * static_cast<float>(oh) / wh};
        return true;
    }

    // Lists the frame to draw: the target (the software renderer draws into the window's
    // surface, which a resize replaces), the sprite scale and the cursor readied first.
    void listFrame(engine::Engine& engine, DrawList& out) {
        if (software) drawer->setTarget(SDL_GetWindowSurface(window));
        const Letterbox box = outputBox();
        followScale(box.scale);
        cursor.apply(engine.cursor(), box.scale, drawer->sprites());
        drawer->list(engine, box, out);
        engine::Vec2 at;
        if (gameCursorAt(box, at)) drawer->listSpriteAt(out, engine.cursor().sprite, at, engine.cursor().hot_spot, box.scale);
    }

    void drawFrame(engine::Engine& engine) {
        listFrame(engine, items_now);
        drawer->draw(items_now);
        // What is on screen now is no frame the items know of.
        redraw_all = true;
    }

    // Draws and shows what changed since the frame before: nothing when nothing did; in
    // software only the damaged rectangles, redrawn and handed to the window system; with a
    // renderer of its own, the whole frame. False when nothing was shown.
    bool presentChanges(engine::Engine& engine) {
        listFrame(engine, items_now);
        const Letterbox& box = items_now.box;
        SDL_Surface* surface = software ? SDL_GetWindowSurface(window) : nullptr;
        const SDL_Rect canvas = canvasRect(box);
        const bool same_output = surface == last_surface && canvas.x == last_canvas.x && canvas.y == last_canvas.y &&
                                 canvas.w == last_canvas.w && canvas.h == last_canvas.h &&
                                 (!surface || (surface->w == last_size.x && surface->h == last_size.y));
        Damage damage;
        damage.full = redraw_all || !same_output || box.empty();
        if (!damage.full) damage = compare(items_before.items, items_now.items, canvas);
        std::swap(items_before, items_now);
        last_surface = surface;
        last_canvas = canvas;
        if (surface) last_size = {surface->w, surface->h};
        redraw_all = false;
        if (damage.none()) return false;
        if (software && !damage.full) {
            drawer->drawRegions(items_before, damage.rects);
            SDL_RenderFlush(renderer);
            SDL_UpdateWindowSurfaceRects(window, damage.rects.data(), static_cast<int>(damage.rects.size()));
        } else {
            drawer->draw(items_before);
            SDL_RenderPresent(renderer);
        }
        return true;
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
    // The sound device opens beside the window and the first frame (native builds: a browser
    // opens sound on its page's thread, below); a frame waiting for input wakes when it is done.
    w.sound = std::make_unique<Audio>(w.log, options.assets + "/sounds");
#if !defined(__EMSCRIPTEN__)
    w.sound->openBeside([] {
        SDL_Event done{};
        done.type = SDL_USEREVENT;
        SDL_PushEvent(&done);
    });
#endif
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
    SDL_RendererInfo info;
    w.software = SDL_GetRendererInfo(w.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Text input would raise a phone's on-screen keyboard; the game takes no typing.
    SDL_StopTextInput();

    w.drawer = std::make_unique<SceneDrawer>(w.log, w.renderer, options.assets, true);
    const Letterbox box = w.outputBox();
    if (!box.empty()) w.drawer->sprites().setScale(box.scale);
    // Rasters made for another scale (a high-density screen, a window the system resized)
    // are dropped at the upload; the first draw makes them again.
    if (early_worker.joinable()) early_worker.join();
    w.drawer->sprites().adoptPending(early);
#if defined(__EMSCRIPTEN__)
    w.sound->open();
#endif
    w.choosePace();
    w.last_counter = SDL_GetPerformanceCounter();
    return true;
}

engine::SpriteCache* Window::sprites() { return _impl->drawer ? &_impl->drawer->sprites() : nullptr; }
engine::AudioOut* Window::audio() { return _impl->sound.get(); }
engine::LinkOpener* Window::links() { return &_impl->system_links; }

bool Window::pump(engine::Engine& engine) {
    Impl& w = *_impl;
    if (!w.window) return false;
    SDL_Event e;
    if (w.suspended && !w.closed) {
        if (SDL_WaitEventTimeout(&e, 100)) w.handle(e, engine);
    } else if (w.options.paced && !w.closed) {
        w.waitForFrame(engine);
    }
    while (SDL_PollEvent(&e)) w.handle(e, engine);
    w.sound->settle();  // sounds asked for while the device opened start now
    return !w.closed;
}

bool Window::suspended() const { return _impl->suspended; }

float Window::frameDelta() {
    Impl& w = *_impl;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(now - w.last_counter) / static_cast<double>(SDL_GetPerformanceFrequency());
    w.last_counter = now;
    return w.suspended ? 0.0f : static_cast<float>(dt);
}

void Window::present(engine::Engine& engine) {
    Impl& w = *_impl;
    if (!w.renderer) return;
    w.changed = w.presentChanges(engine);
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
    if (!w.renderer) {
        error = "no window";
        return false;
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
    if (ow <= 0 || oh <= 0) {
        error = "the window has no area";
        return false;
    }
    w.drawFrame(engine);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && SDL_RenderReadPixels(w.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (!ok) error = std::string("cannot read the window back: ") + SDL_GetError();
    SDL_RenderPresent(w.renderer);
    ++w.presented;
    if (ok) ok = savePng(s, path, error);
    if (s) SDL_FreeSurface(s);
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
