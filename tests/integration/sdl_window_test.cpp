// The SDL window under a real X server (./test runs the suite under xvfb-run): clicks sent
// from outside the process, touch, keys, app life and what the window shows. Skipped when
// there is no display. Its pacing runs on SDL's dummy video driver, which needs none.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "backends/sdl/audio.h"
#include "backends/sdl/backend.h"
#include "backends/sdl/layout.h"
#include "backends/sdl/window.h"
#include "cli_support.h"
#include "platform/backend.h"
#include "platform/loader.h"
#include "platform/widgets.h"
#include "sdl_support.h"

namespace {

using sdl_testing::Rgb;

class SdlWindow : public ::testing::Test {
protected:
    static constexpr int kWidth = 1000, kHeight = 800;  // not 16:9: bars above and below

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        // The sound device does not matter here; the disk driver needs none.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        log.setEcho(false);
        window = std::make_unique<sdl::Window>(log);
        sdl::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.software = true;
        o.title = "escape-room window test";
        o.assets = sdl_testing::fixtureAssets();
        // Rasterised early, while the window opens; a missing one is simply not made.
        o.first_sprites = {"Bench_Wall", "Blue_Square", "No_Such_Sprite"};
        std::string error;
        ASSERT_TRUE(window->open(o, error)) << error;
        eng = std::make_unique<engine::Engine>(
            app::registry(), sdl_testing::services(log, window->audio(), window->sprites()),
            std::vector<std::string>{});
        ASSERT_TRUE(sdl_testing::loadFixture(*eng, "window_click.json"));
        bar = eng->scene()->find("Bar")->get<engine::Scrollbar>();
        ASSERT_NE(bar, nullptr);
        // Let the window map and settle before anything is sent to it.
        for (int i = 0; i < 10; ++i) step();
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    bool step() {
        const bool open = window->pump(*eng);
        eng->frame(1.0f / 60.0f);
        window->present(*eng);
        SDL_Delay(5);
        return open;
    }
    // Frames until `done` holds, at most `cap` of them.
    bool until(const std::function<bool()>& done, int cap = 600) {
        for (int i = 0; i < cap && !done(); ++i) step();
        return done();
    }
    // A canvas point in window coordinates, through the letterbox.
    static engine::Vec2 onWindow(engine::Vec2 canvas) {
        return sdl::Letterbox::fit(kWidth, kHeight).toWindow(canvas);
    }
    void push(const SDL_Event& e) {
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
    }
    void pushWindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        push(e);
    }

    engine::Log log;
    std::unique_ptr<sdl::Window> window;
    std::unique_ptr<engine::Engine> eng;
    engine::Scrollbar* bar = nullptr;
};

TEST_F(SdlWindow, AClickFromTheWindowSystemReachesTheObjectUnderIt) {
    const unsigned long id = window->nativeId();
    ASSERT_NE(id, 0u) << "not an X11 window";
    // The right button sets 0.75, the left one 0.25: only a correct mapping through the
    // letterbox lands on the right one.
    const engine::Vec2 p = onWindow({1440, 300});
    const std::string command = "xdotool mousemove --window " + std::to_string(id) + " " +
                                std::to_string(static_cast<int>(p.x)) + " " +
                                std::to_string(static_cast<int>(p.y)) + " click 1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(until([&] { return bar->value != 0.0f; })) << "no click arrived";
    EXPECT_FLOAT_EQ(bar->value, 0.75f);
}

TEST_F(SdlWindow, OneFingerDrivesThePointerAndOthersAreIgnored) {
    auto finger = [&](Uint32 type, SDL_FingerID id, engine::Vec2 canvas) {
        const engine::Vec2 p = onWindow(canvas);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / kWidth;
        e.tfinger.y = p.y / kHeight;
        push(e);
    };
    finger(SDL_FINGERDOWN, 7, {480, 540});
    finger(SDL_FINGERDOWN, 8, {1440, 300});  // a second finger, ignored
    finger(SDL_FINGERUP, 8, {1440, 300});
    finger(SDL_FINGERUP, 7, {480, 540});
    // The mouse events SDL makes up from touch must not click a second time.
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    const engine::Vec2 right = onWindow({1440, 300});
    m.button.x = static_cast<int>(right.x);
    m.button.y = static_cast<int>(right.y);
    push(m);
    m.type = SDL_MOUSEBUTTONUP;
    push(m);
    for (int i = 0; i < 5; ++i) step();
    EXPECT_FLOAT_EQ(bar->value, 0.25f);
}

TEST_F(SdlWindow, EscapeAndTheBackKeyReachTheGameAsEscape) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        bar->value = 0.0f;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        push(e);
        for (int i = 0; i < 3; ++i) step();
        EXPECT_FLOAT_EQ(bar->value, 0.5f) << SDL_GetKeyName(key);
    }
}

TEST_F(SdlWindow, InTheBackgroundNoTimePassesAndPlayGoesOnInFront) {
    struct Case {
        const char* what;
        std::function<void()> leave, come_back;
    } cases[] = {
        {"minimised", [&] { pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); },
         [&] { pushWindowEvent(SDL_WINDOWEVENT_RESTORED); }},
        {"hidden", [&] { pushWindowEvent(SDL_WINDOWEVENT_HIDDEN); },
         [&] { pushWindowEvent(SDL_WINDOWEVENT_SHOWN); }},
        {"sent to the background",
         [&] {
             SDL_Event e{};
             e.type = SDL_APP_WILLENTERBACKGROUND;
             push(e);
             e.type = SDL_APP_DIDENTERBACKGROUND;
             push(e);
         },
         [&] {
             SDL_Event e{};
             e.type = SDL_APP_WILLENTERFOREGROUND;
             push(e);
             e.type = SDL_APP_DIDENTERFOREGROUND;
             push(e);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.leave();
        ASSERT_TRUE(window->pump(*eng));
        EXPECT_TRUE(window->suspended());
        SDL_Delay(300);
        EXPECT_EQ(window->frameDelta(), 0.0f);
        // A pump while away waits for events rather than spinning.
        const Uint64 before = SDL_GetTicks64();
        window->pump(*eng);
        EXPECT_GE(SDL_GetTicks64() - before, 50u);
        SDL_Delay(300);
        c.come_back();
        ASSERT_TRUE(window->pump(*eng));
        EXPECT_FALSE(window->suspended());
        EXPECT_LT(window->frameDelta(), 0.1f) << "the time away was counted";
    }
}

TEST_F(SdlWindow, ClosingTheWindowEndsThePump) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    EXPECT_FALSE(window->pump(*eng));
}

TEST_F(SdlWindow, TheWindowShowsTheCanvasBetweenBlackBars) {
    const std::string path = (std::filesystem::path(::testing::TempDir()) / ("window_capture_" + std::to_string(::getpid()) + ".png")).string();
    std::string error;
    ASSERT_TRUE(window->capture(*eng, path, error)) << error;
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    auto px = [&](engine::Vec2 p) {
        return sdl_testing::rgb(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                               static_cast<int>(p.y) * s->pitch)[static_cast<int>(p.x)]);
    };
    EXPECT_EQ(s->w, kWidth);
    EXPECT_EQ(s->h, kHeight);
    EXPECT_EQ(px({500, 20}), (Rgb{0, 0, 0})) << "top bar";
    EXPECT_EQ(px({500, kHeight - 20}), (Rgb{0, 0, 0})) << "bottom bar";
    EXPECT_EQ(px(onWindow({20, 20})), (Rgb{0x30, 0x50, 0x30})) << "canvas corner";
    EXPECT_EQ(px(onWindow({480, 540})), (Rgb{255, 0, 0})) << "left button";
    EXPECT_EQ(px(onWindow({1440, 300})), (Rgb{0, 0, 255})) << "right button";
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
}

TEST_F(SdlWindow, TheCursorFollowsTheGameAndSurvivesAMissingSprite) {
    for (const char* sprite : {"Pointer", "No_Such_Cursor", ""}) {
        eng->setCursor(sprite, {2, 2}, engine::CursorMode::Automatic);
        step();
    }
    eng->setCursor("Pointer", {2, 2}, engine::CursorMode::Drawn);
    step();
    eng->setCursor("", {0, 0}, engine::CursorMode::Automatic);
    step();
    EXPECT_EQ(sdl_testing::countLines(log, "No_Such_Cursor"), 1);
}

TEST(SdlWindowBackend, ASceneSwapEndsTheOutgoingScenesSoundsBeforeTheNewOnesStart) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log log;
    log.setEcho(false);
    sdl::WindowOptions o;
    o.software = true;
    o.assets = std::string(ESCAPE_TEST_DIR) + "/../assets";
    std::string error;
    auto backend = sdl::openWindowBackend(log, o, error);
    ASSERT_NE(backend, nullptr) << error;
    auto* audio = dynamic_cast<sdl::Audio*>(backend->audio());
    ASSERT_NE(audio, nullptr);
    if (!audio->isOpen()) GTEST_SKIP() << "no sound device, not even SDL's dummy one";
    engine::Services s = sdl_testing::services(log, audio, backend->sprites());
    s.backend = backend.get();
    engine::Engine eng(app::registry(), s, {});
    auto looping = [&](const std::string& name) {
        return engine::SceneLoader::loadText(R"({"objects": [{"name": ")" + name + R"(", "components":
            {"SoundSource": {"clip": "click_1.wav", "loop": true, "playOnStart": true}}}]})",
                                             "swap.json", app::registry()).scene;
    };
    eng.setScene(looping("Old"));
    eng.frame(1.0f / 60.0f);
    EXPECT_EQ(audio->playingCount(), 1);
    eng.setScene(looping("New"));
    EXPECT_EQ(audio->playingCount(), 0) << "the old scene's loop ends with it";
    eng.frame(1.0f / 60.0f);
    EXPECT_EQ(audio->playingCount(), 1) << "the new scene's sound starts";
    unsetenv("SDL_AUDIODRIVER");
}

// The window as the player's main loop runs it, paced, on a scene where nothing moves. The
// dummy video driver sends no events of its own, so nothing but the test's event wakes it.
// The bounds sit far from what a fault gives and on the side that load cannot cross: a loaded
// machine only rests longer, so the turns and frames can only be fewer; and a rest that
// ignores events lasts the whole idle bound (0.2 s), which a late event does not reach.
class SdlWindowPacing : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        log.setEcho(false);
        sdl::WindowOptions o;
        o.software = true;
        o.paced = true;
        o.assets = sdl_testing::fixtureAssets();
        std::string error;
        backend = sdl::openWindowBackend(log, o, error);
        ASSERT_NE(backend, nullptr) << error;
        engine::Services s = sdl_testing::services(log, backend->audio(), backend->sprites());
        s.backend = backend.get();
        eng = std::make_unique<engine::Engine>(app::registry(), s, std::vector<std::string>{});
        ASSERT_TRUE(sdl_testing::loadFixture(*eng, "window_click.json"));
    }
    void TearDown() override {
        eng.reset();
        backend.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }

    engine::Log log;
    std::unique_ptr<sdl::WindowBackend> backend;
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(SdlWindowPacing, AStillSceneRestsAndAnEventEndsTheRest) {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    // A second of the main loop: the first frame shows the scene, and each turn after rests
    // until the idle bound (some 6 turns in all). Unpaced it would be thousands; held only to
    // the frame period, 60.
    int turns = 0;
    for (const auto start = Clock::now(); Clock::now() - start < 1s; ++turns)
        ASSERT_TRUE(engine::stepFrame(*eng, *backend));
    EXPECT_LE(turns, 30) << "a still scene did not rest";
    EXPECT_GE(backend->presentedFrames(), 1) << "the scene was never shown";
    EXPECT_LE(backend->presentedFrames(), 5) << "frames that showed nothing new were presented";

    // An event pushed from another thread while the window rests ends the rest.
    const auto before = Clock::now();
    std::jthread pusher([] {
        std::this_thread::sleep_for(20ms);
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    });
    ASSERT_TRUE(backend->pump(*eng));
    EXPECT_LT(Clock::now() - before, 150ms) << "the rest ran on past the event";
}

// A walkthrough played in a window is its only player. The window maps under the X pointer
// (it sits mid-screen on a fresh display, where the window is centred), and the motion the
// window system reports for it used to land between the script's first press and release,
// dragging the click off its target.
TEST(SdlWindowScript, AWalkthroughInAWindowIsNotMovedByTheWindowSystemsPointer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    ASSERT_EQ(std::system("xdotool mousemove --polar 0 0"), 0) << "xdotool is needed";
    const std::string script = ::testing::TempDir() + "window_first_click_" + std::to_string(getpid()) + ".txt";
    std::ofstream(script) << "click Wood_Board_Clue_View\nexpect active Wood_Board_Clue yes\n";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto r = testing_support::invoke("--software --ads none --scene 1 --script " + script);
    unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove(script);
    EXPECT_EQ(r.status, 0) << r.output;
}

// A walkthrough plays the same in a window as headless: with the script as the only input,
// nobody closes an advert, so the window's adverts close on their own as headless ones do.
// They used to wait for a player, and every walkthrough that reaches the escape failed.
TEST(SdlWindowScript, TheRewardedAdvertClosesAsHeadlessWhileAScriptPlays) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
#if defined(__SANITIZE_ADDRESS__)
    // The game is built like this test: under LeakSanitizer the software OpenGL driver's own
    // allocations outlive it, unloaded, at exit, past any suppression; the release build runs
    // the default renderer.
    const std::vector<const char*> renderers = {"--software"};
#else
    const std::vector<const char*> renderers = {"--software", ""};
#endif
    for (const char* renderer : renderers) {
        const auto r = testing_support::invoke(std::string(renderer) +
                                               " --ads fill --script tests/fixtures/rewarded_advert_script.txt");
        EXPECT_EQ(r.status, 0) << renderer << ": " << r.output;
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

