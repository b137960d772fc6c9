// Redrawing only what changed shows the player exactly what a full redraw would: the room
// drawn both ways side by side, frame by frame and pixel for pixel, while things move, fade,
// change sprite, hide and show, and a drag follows the pointer. The software renderer's way
// needs no display; the default renderer's (OpenGL, under the X server ./test runs) is played
// through the window's presenter, each way it keeps frames between presents, against full
// redraws in a window of its own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/kinds.h"
#include "backends/sdl/cursor.h"
#include "backends/sdl/draw.h"
#include "backends/sdl/presenter.h"
#include "platform/engine.h"
#include "platform/loader.h"
#include "sdl_support.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// A software renderer drawing into a surface of the window's size, as the window's does.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::SceneDrawer> drawer;
    sdl::DrawList before, now;

    Target(engine::Log& log, const std::string& assets) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        drawer = std::make_unique<sdl::SceneDrawer>(log, renderer, assets);
        drawer->sprites().setScale(box().scale);
        drawer->setTarget(surface);
    }
    ~Target() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    static sdl::Letterbox box() { return sdl::Letterbox::fit(kWidth, kHeight); }
    static SDL_Rect canvas() { return {0, 0, kWidth, kHeight}; }
    void full(engine::Engine& e) {
        drawer->draw(e, box());
        SDL_RenderFlush(renderer);
    }
    // As the window does: draws what changed since the last frame; what it drew, if anything.
    sdl::Damage incremental(engine::Engine& e, bool first) {
        drawer->list(e, box(), now);
        sdl::Damage d;
        d.full = first;
        if (!first) d = sdl::compare(before.items, now.items, canvas());
        std::swap(before, now);
        if (d.full) drawer->draw(before);
        else if (!d.none()) drawer->drawRegions(before, d.rects);
        SDL_RenderFlush(renderer);
        return d;
    }
};

// The first pixel that differs, or -1.
long firstDifference(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        if (std::memcmp(ra, rb, static_cast<std::size_t>(a->w) * 4) == 0) continue;
        for (int x = 0; x < a->w; ++x)
            if (std::memcmp(ra + x * 4, rb + x * 4, 4) != 0) return static_cast<long>(y) * a->w + x;
    }
    return -1;
}

// The player's sequence, one step a frame: a torch flickers throughout (a sprite swap and a
// scale), a pickup hides its item and raises the notice that fades in and out, a wall change
// swaps whole pictures, a drag moves an item with the pointer; last, game time stands still,
// the torches too: nothing changes, nothing is drawn.
std::vector<std::function<void()>> playerSteps(engine::Engine& eng) {
    engine::Component* room = eng.scene()->single("Main_Script");
    auto at = [&eng](const char* name) { return eng.scene()->find(name)->worldTransform().apply({0.0f, 0.0f}); };
    std::vector<std::function<void()>> steps;
    auto wait = [&](int frames) { steps.insert(steps.end(), frames, [] {}); };
    wait(20);
    steps.push_back([&eng, at] { eng.pointerDown(at("Water_Bowl")); });
    steps.push_back([&eng, at] { eng.pointerUp(at("Water_Bowl")); });
    wait(40);
    steps.push_back([&eng, at] { eng.pointerDown(at("Sword_Piece_1")); });
    steps.push_back([&eng, at] { eng.pointerUp(at("Sword_Piece_1")); });
    wait(5);
    steps.push_back([room] { room->call("Goto_2nd_BG"); });
    wait(5);
    steps.push_back([&eng, at] { eng.pointerDown(at("slot_1")); });
    for (int i = 1; i <= 12; ++i)
        steps.push_back([&eng, at, i] { eng.pointerMove(at("slot_1") + engine::Vec2{-25.0f * i, -30.0f * i}); });
    steps.push_back([&eng] { eng.pointerUp(eng.pointer()); });
    wait(10);
    steps.push_back([room] { room->call("Goto_1st_BG"); });
    wait(200);  // the notices fade out
    steps.push_back([&eng] { eng.clock().setTimeScale(0.0f); });
    wait(10);
    return steps;
}

}  // namespace

TEST(SdlDamage, RedrawingWhatChangedShowsWhatAFullRedrawShows) {
    engine::Log log;
    log.setEcho(false);
    const std::string assets = std::string(ESCAPE_TEST_DIR) + "/../assets";
    Target inc(log, assets), full(log, assets);
    ASSERT_TRUE(inc.renderer && full.renderer) << SDL_GetError();
    engine::Engine eng(app::registry(), sdl_testing::services(log), {});
    ASSERT_TRUE(eng.startLoaded(engine::SceneLoader::loadFile(assets + "/scenes/room.json", app::registry())));
    ASSERT_NE(eng.scene()->single("Main_Script"), nullptr);
    const std::vector<std::function<void()>> steps = playerSteps(eng);

    int partial = 0, none = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        eng.frame(1.0f / 60.0f);
        const sdl::Damage d = inc.incremental(eng, i == 0);
        full.full(eng);
        partial += !d.full && !d.none();
        none += d.none();
        const long diff = firstDifference(inc.surface, full.surface);
        ASSERT_EQ(diff, -1) << "frame " << i << ": pixel (" << diff % kWidth << ", " << diff / kWidth << ")";
    }
    // The sequence did take the incremental path, and had frames that changed nothing.
    EXPECT_GT(partial, 100);
    EXPECT_GT(none, 0);
}

namespace {

// OpenGL under a software rasteriser draws a frame in tens of milliseconds: a smaller window.
constexpr int kGlWidth = 960, kGlHeight = 540;

// A hidden window with the default renderer, and what it shows read back.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<Uint32> shown = std::vector<Uint32>(static_cast<std::size_t>(kGlWidth) * kGlHeight);

    GlWindow() {
        window = SDL_CreateWindow("damage test", 0, 0, kGlWidth, kGlHeight, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    ~GlWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    bool accelerated() const {
        SDL_RendererInfo info;
        return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
    // The output as drawn, before it is presented.
    void readBack() {
        ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), kGlWidth * 4), 0)
            << SDL_GetError();
    }
};

long firstDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return -1;
}

}  // namespace

TEST(SdlDamage, TheDefaultRendererShowsWhatAFullRedrawShowsWhereverItKeepsFrames) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
#if defined(__SANITIZE_ADDRESS__)
    // The software OpenGL driver's own allocations outlive it, unloaded, at the process's exit,
    // where LeakSanitizer can name no library to suppress; the release build runs this test.
    GTEST_SKIP() << "OpenGL's driver under LeakSanitizer";
#endif
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    engine::Log log;
    log.setEcho(false);
    const std::string assets = std::string(ESCAPE_TEST_DIR) + "/../assets";
    // Beside the window, one that draws every frame whole the same way.
    GlWindow whole, window;
    if (!whole.accelerated() || !window.accelerated()) GTEST_SKIP() << "no accelerated renderer";
    std::vector<sdl::Keeping> ways{sdl::Keeping::Texture};
    // Keeping the back buffer is right only where the renderer does keep it.
    if (sdl::Presenter::keepingFor(window.renderer) == sdl::Keeping::BackBuffer) ways.push_back(sdl::Keeping::BackBuffer);
    for (const sdl::Keeping way : ways) {
        SCOPED_TRACE(way == sdl::Keeping::Texture ? "kept in a texture" : "kept in the back buffer");
        sdl::SceneDrawer full(log, whole.renderer, assets), drawer(log, window.renderer, assets);
        sdl::SystemCursor cursor;
        sdl::Presenter reference(whole.window, whole.renderer, full, cursor, way);
        sdl::Presenter presenter(window.window, window.renderer, drawer, cursor, way);
        engine::Engine eng(app::registry(), sdl_testing::services(log), {});
        ASSERT_TRUE(eng.startLoaded(engine::SceneLoader::loadFile(assets + "/scenes/room.json", app::registry())));
        const std::vector<std::function<void()>> steps = playerSteps(eng);
        int partial = 0, none = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i]();
            eng.frame(1.0f / 60.0f);
            const sdl::Damage d = presenter.drawChanges(eng);
            // Nothing drawn: the window goes on showing the frame before.
            if (!d.none()) window.readBack();
            presenter.show(d);
            reference.redrawAll();
            const sdl::Damage all = reference.drawChanges(eng);
            whole.readBack();
            reference.show(all);
            partial += !d.full && !d.none();
            none += d.none();
            const long diff = firstDifference(window.shown, whole.shown);
            ASSERT_EQ(diff, -1) << "frame " << i << ": pixel (" << diff % kGlWidth << ", " << diff / kGlWidth << ")";
        }
        EXPECT_GT(partial, 100);
        EXPECT_GT(none, 0);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
