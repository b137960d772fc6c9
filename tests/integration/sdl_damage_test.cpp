// Redrawing only what changed shows the player exactly what a full redraw would: the room
// drawn both ways side by side, frame by frame and pixel for pixel, while things move, fade,
// change sprite, hide and show, and a drag follows the pointer. No display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/kinds.h"
#include "backends/sdl/draw.h"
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

}  // namespace

TEST(SdlDamage, RedrawingWhatChangedShowsWhatAFullRedrawShows) {
    engine::Log log;
    log.setEcho(false);
    const std::string assets = std::string(ESCAPE_TEST_DIR) + "/../assets";
    Target inc(log, assets), full(log, assets);
    ASSERT_TRUE(inc.renderer && full.renderer) << SDL_GetError();
    engine::Engine eng(app::registry(), sdl_testing::services(log), {});
    ASSERT_TRUE(eng.startLoaded(engine::SceneLoader::loadFile(assets + "/scenes/room.json", app::registry())));
    engine::Component* room = eng.scene()->single("Main_Script");
    ASSERT_NE(room, nullptr);
    auto at = [&](const char* name) { return eng.scene()->find(name)->worldTransform().apply({0.0f, 0.0f}); };

    // The player's sequence, one step a frame: a torch flickers throughout (a sprite swap and
    // a scale), a pickup hides its item and raises the notice that fades in and out, a wall
    // change swaps whole pictures, a drag moves an item with the pointer.
    std::vector<std::function<void()>> steps;
    auto wait = [&](int frames) { steps.insert(steps.end(), frames, [] {}); };
    wait(20);
    steps.push_back([&] { eng.pointerDown(at("Water_Bowl")); });
    steps.push_back([&] { eng.pointerUp(at("Water_Bowl")); });
    wait(40);
    steps.push_back([&] { eng.pointerDown(at("Sword_Piece_1")); });
    steps.push_back([&] { eng.pointerUp(at("Sword_Piece_1")); });
    wait(5);
    steps.push_back([&] { room->call("Goto_2nd_BG"); });
    wait(5);
    steps.push_back([&] { eng.pointerDown(at("slot_1")); });
    for (int i = 1; i <= 12; ++i) steps.push_back([&, i] { eng.pointerMove(at("slot_1") + engine::Vec2{-25.0f * i, -30.0f * i}); });
    steps.push_back([&] { eng.pointerUp(eng.pointer()); });
    wait(10);
    steps.push_back([&] { room->call("Goto_1st_BG"); });
    wait(200);  // the notices fade out
    // Game time standing still, the torches too: nothing changes, nothing is drawn.
    steps.push_back([&] { eng.clock().setTimeScale(0.0f); });
    wait(10);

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
