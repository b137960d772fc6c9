// The SDL backend's drawing, without a display: the canvas fit, offscreen frames checked pixel
// by pixel, the sprite and text caches, and the link check.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <thread>

#include "backends/sdl/draw.h"
#include "backends/sdl/layout.h"
#include "backends/sdl/sprites.h"
#include "backends/sdl/text.h"
#include "backends/sdl/offscreen.h"
#include "platform/asset_names.h"
#include "platform/files.h"
#include "sdl_support.h"

namespace {

using sdl::Letterbox;
using sdl_testing::Rgb;
using sdl_testing::rgb;

// The scale is the smaller of w/1920 and h/1080, and what is left over is split evenly between two
// bars. At 1000x800 the width decides: the scale is 0.5208, the canvas is 562.5 high and each bar
// is 118.75. At 2000x720 the height decides, leaving 360 on either side. A zero or negative side
// must give a scale of exactly 0, which is what empty() is checked against.
TEST(SdlLetterbox, FitsTheCanvasWithBarsOnTheSidesLeftOver) {
    struct Case {
        int w, h;
        float scale, x, y;
    } cases[] = {
        {1920, 1080, 1.0f, 0.0f, 0.0f},
        {1280, 720, 2.0f / 3.0f, 0.0f, 0.0f},
        {1000, 800, 1000.0f / 1920.0f, 0.0f, (800.0f - 1080.0f * 1000.0f / 1920.0f) / 2},  // letterbox
        {2000, 720, 2.0f / 3.0f, (2000.0f - 1280.0f) / 2, 0.0f},                          // pillarbox
        {0, 0, 0.0f, 0.0f, 0.0f},
        {500, 0, 0.0f, 0.0f, 0.0f},
        {-3, 100, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Letterbox l = Letterbox::fit(c.w, c.h);
        EXPECT_NEAR(l.scale, c.scale, 1e-5);
        EXPECT_NEAR(l.x, c.x, 1e-3);
        EXPECT_NEAR(l.y, c.y, 1e-3);
        EXPECT_EQ(l.empty(), c.scale == 0.0f);
    }
}

// Points go to the window and back through the same fit, bars included. With a scale of 0.5208 and
// a top bar of 118.75, (1440, 300) lands at (750, 275) in the window and must return to where it
// began.
TEST(SdlLetterbox, MapsWindowPointsBackToTheCanvas) {
    const Letterbox l = Letterbox::fit(1000, 800);
    for (engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{1920, 1080}, engine::Vec2{1440, 300}}) {
        const engine::Vec2 back = l.toCanvas(l.toWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // The top bar lies above the canvas, where the engine finds nothing.
    EXPECT_LT(l.toCanvas({500, 10}).y, 0.0f);
    // A window with no area maps nothing anywhere, without dividing by zero.
    const engine::Vec2 none = Letterbox::fit(0, 0).toCanvas({10, 10});
    EXPECT_EQ(none, (engine::Vec2{0, 0}));
}

// Gives each test a scene that has already been stepped and drawn once, so a test can read pixels
// straight away. Anything logged or cached by that first draw counts towards what the test then
// sees.
class SdlOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        log.setEcho(false);
        // Made before the engine, whose services are given this object's sprite store.
        offscreen = std::make_unique<sdl::Offscreen>(log, sdl_testing::fixtureAssets());
        eng = std::make_unique<engine::Engine>(app::registry(),
                                               sdl_testing::services(log, nullptr, offscreen->sprites()),
                                               std::vector<std::string>{});
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a scene that did not load.
        ASSERT_TRUE(sdl_testing::loadFixture(*eng, "sdl_draw.json"));
        eng->frame(1.0f / 60.0f);
        offscreen->draw(*eng);
    }
    // Reads the frame drawn last; after changing the scene, a test must draw again before it
    // looks.
    Rgb at(int x, int y) const { return rgb(offscreen->pixel(x, y)); }

    // Members are destroyed in reverse order: the engine goes before the offscreen target whose
    // sprites it was given, and the log, which the target was built with, goes last.
    engine::Log log;
    std::unique_ptr<sdl::Offscreen> offscreen;
    std::unique_ptr<engine::Engine> eng;
};

// The colour expected wherever the scene's background panel is left uncovered; many cases below
// use it to show that something was not drawn.
const Rgb kBack{0x20, 0x40, 0x60};

// Most features are probed twice, once where the colour must appear and once where it must not, so
// a shape drawn too large or turned the wrong way fails as well. Half opacity is the mean of white
// and the background: (255 + 32) / 2 = 143 for red, 159 for green and 175 for blue. The tolerance
// of 4 leaves room for rounding in blending and scaling.
TEST_F(SdlOffscreen, PixelsHaveTheColoursTheScenePutsThere) {
    struct Case {
        const char* what;
        int x, y;
        Rgb want;
    } cases[] = {
        {"background panel", 10, 10, kBack},
        {"a panel of its colour", 250, 250, {255, 0, 0}},
        {"a later object draws over an earlier one", 380, 300, {0, 255, 0}},
        {"a sprite stretched to its rectangle", 610, 300, {0, 0, 255}},
        {"... and not beyond it", 700, 240, kBack},
        {"a white sprite tinted by its colour", 1000, 300, {0, 255, 0}},
        {"opacity above 1 draws opaque", 1300, 300, {255, 255, 0}},
        {"half opacity blends", 1600, 300, {(255 + 0x20) / 2, (255 + 0x40) / 2, (255 + 0x60) / 2}},
        {"a half-faded opaque sprite blends too", 1800, 300, {(255 + 0x20) / 2, (255 + 0x40) / 2, (255 + 0x60) / 2}},
        {"a child of an inactive parent is not drawn", 300, 700, kBack},
        {"a rotated panel runs along its turned axis", 700, 860, {255, 255, 255}},
        {"... and not along its own", 860, 700, kBack},
        {"a parent's scale grows its child", 1045, 745, {0, 255, 255}},
        {"a mirrored sprite shows its left half on the right", 1050, 950, {255, 128, 0}},
        {"... and its clear half on the left", 950, 950, kBack},
        {"a sprite turned a quarter clockwise has its left half on top", 1300, 930, {255, 128, 0}},
        {"... and its clear half below", 1300, 970, kBack},
        {"... and no wider than its height", 1335, 930, kBack},
        {"a missing sprite draws nothing", 300, 950, kBack},
        {"no sprite on an image that is no panel draws nothing", 100, 600, kBack},
        {"a template is not drawn", 1600, 950, kBack},
        {"the canvas corner", 1919, 1079, kBack},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(sdl_testing::near(at(c.x, c.y), c.want, 4))
            << c.what << " at (" << c.x << ", " << c.y << "): got " << at(c.x, c.y) << ", want " << c.want;
}

TEST_F(SdlOffscreen, LabelTextSitsWhereItsAlignmentPutsIt) {
    // Label_Left: 400x100 centred on (1500, 700), text aligned left.
    auto ink = [&](int x0, int x1) {
        // Counts bright pixels over the label's full height, rows 650 to 749. The background's red
        // of 0x20 and green of 0x40 are far below the threshold of 200, so only the text is
        // counted.
        int n = 0;
        for (int y = 650; y < 750; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y).r > 200 && at(x, y).g > 200) ++n;
        return n;
    };
    // The label spans x from 1300 to 1700. Text aligned left must leave ink in the first 150
    // columns and none in the last 150, which centred or right-aligned text would not satisfy
    // together.
    EXPECT_GT(ink(1300, 1450), 200);
    EXPECT_EQ(ink(1550, 1700), 0);
    // Row 648 is two pixels above the label's top edge at 650. The loop stops at the first spill,
    // so one fault gives one failure and not hundreds.
    for (int x = 1300; x < 1700; ++x) {
        EXPECT_EQ(at(x, 648), kBack) << "text spills above its rectangle at x=" << x;
        if (at(x, 648) != kBack) break;
    }
}

// SetUp has already drawn the scene, so the single line has to hold over four draws.
TEST_F(SdlOffscreen, MissingSpriteIsLoggedOnceHoweverOftenItIsDrawn) {
    for (int i = 0; i < 3; ++i) offscreen->draw(*eng);
    EXPECT_EQ(sdl_testing::countLines(log, "No_Such_Sprite"), 1);
}

TEST_F(SdlOffscreen, WritesAPngThatReadsBackWithTheSameColours) {
    // The process id keeps test processes running at the same time from writing over each other's
    // picture.
    const std::string path = (std::filesystem::path(::testing::TempDir()) / ("offscreen_frame_" + std::to_string(::getpid()) + ".png")).string();
    std::string error;
    ASSERT_TRUE(offscreen->render(*eng, path, error)) << error;
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // The format of a loaded picture depends on the file, so it is converted to a known 32-bit
    // layout before pixels are read as Uint32.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1920);
    EXPECT_EQ(png->h, 1080);
    auto px = [&](int x, int y) {
        // The pitch is in bytes and may exceed width times four, so the row is found with a byte
        // pointer and only then indexed by pixel.
        return rgb(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(png->pixels) + y * png->pitch)[x]);
    };
    EXPECT_EQ(px(250, 250), (Rgb{255, 0, 0}));
    EXPECT_EQ(px(10, 10), kBack);
    SDL_FreeSurface(png);
    std::filesystem::remove(path);
}

// One drawer is taken through another scene, back to the first and then to no scene at all, so
// textures cached for one scene must neither show up in the next nor be lost to it.
TEST_F(SdlOffscreen, SurvivesSceneSwapsWhileTexturesAreCached) {
    ASSERT_TRUE(sdl_testing::loadFixture(*eng, "window_click.json"));
    eng->frame(1.0f / 60.0f);
    offscreen->draw(*eng);
    EXPECT_EQ(at(480, 540), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(10, 10), (Rgb{0x30, 0x50, 0x30}));
    ASSERT_TRUE(sdl_testing::loadFixture(*eng, "sdl_draw.json"));
    offscreen->draw(*eng);
    EXPECT_EQ(at(610, 300), (Rgb{0, 0, 255}));
    // This pixel was blue in the frame just before, so black proves that drawing without a scene
    // still clears the canvas.
    eng->setScene(nullptr);
    offscreen->draw(*eng);
    EXPECT_EQ(at(610, 300), (Rgb{0, 0, 0}));
}

TEST(SdlSprites, RasterisedAtTheScaleAndAgainWhenItChanges) {
    engine::Log log;
    log.setEcho(false);
    sdl_testing::SoftwareTarget target;
    sdl::SpriteStore store(log, target.renderer, sdl_testing::fixtureAssets() + "/sprites");
    // Asks SDL for the texture's real size and not the store's own record of it. A sprite that was
    // not made gives 0x0, which matches no expected size.
    auto pixelSize = [&](const char* name) {
        const sdl::SpriteStore::Sprite* s = store.get(name);
        int w = 0, h = 0;
        if (s) SDL_QueryTexture(s->texture, nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    EXPECT_EQ(pixelSize("Left_Half"), (std::pair{100, 50}));
    // Nothing is redrawn by setScale's caller: the next get must itself return a raster at the new
    // scale, 100x50 becoming 50x25.
    store.setScale(0.5f);
    EXPECT_EQ(pixelSize("Left_Half"), (std::pair{50, 25}));
    const sdl::SpriteStore::Sprite* s = store.get("Left_Half");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 100) << "the design size stays the SVG's own";
    EXPECT_FALSE(s->opaque);
    EXPECT_TRUE(store.get("Blue_Square")->opaque);
    store.setScale(0.0f);  // a window with no area keeps the last good scale
    EXPECT_EQ(store.scale(), 0.5f);
}

// SDL renderers belong to the thread that made them, so decode on the worker must stop short of
// creating textures. The count is 0 until upload runs on the main thread, and the name without a
// file adds a log line but no texture.
TEST(SdlSprites, DecodedOnAWorkerAndUploadedOnTheMainThread) {
    engine::Log log;
    log.setEcho(false);
    sdl_testing::SoftwareTarget target;
    sdl::SpriteStore store(log, target.renderer, sdl_testing::fixtureAssets() + "/sprites");
    std::thread worker([&] { store.decode({"Blue_Square", "White_Square", "Not_There"}); });
    // Joining first means the worker has finished with the store and the log before this thread
    // reads them.
    worker.join();
    EXPECT_EQ(store.textureCount(), 0u);
    store.upload();
    EXPECT_EQ(store.textureCount(), 2u);
    EXPECT_EQ(sdl_testing::countLines(log, "Not_There"), 1);
}

TEST(SdlSprites, RastersMadeBeforeTheRendererAreTakenOverAtTheirScaleOnly) {
    engine::Log log;
    log.setEcho(false);
    sdl_testing::SoftwareTarget target;
    const std::string folder = sdl_testing::fixtureAssets() + "/sprites";
    // A store at 0.5 that takes over what a store made before any renderer (as while a
    // window opens) rasterised on a worker at `early_scale`.
    auto adopting = [&](float early_scale, const std::vector<std::string>& names) {
        // This store has no renderer and is gone when the lambda returns, so the rasters must
        // really pass to the store that is returned.
        sdl::SpriteStore early(log, nullptr, folder);
        early.setScale(early_scale);
        std::thread([&] { early.decode(names); }).join();
        auto store = std::make_unique<sdl::SpriteStore>(log, target.renderer, folder);
        // The scale is set before adopting, since it decides which early rasters still fit.
        store->setScale(0.5f);
        store->adoptPending(early);
        store->upload();
        return store;
    };
    auto store = adopting(0.5f, {"Bench_Wall", "Blue_Square", "Not_There"});
    // Counted before any get, which can make a raster on demand, so these two textures must have
    // come from the early store.
    EXPECT_EQ(store->textureCount(), 2u);
    ASSERT_NE(store->get("Bench_Wall"), nullptr);
    EXPECT_EQ(store->get("Bench_Wall")->pixel_width, 960);
    // At another scale the early rasters are dropped and the first draw makes them anew.
    auto other = adopting(0.25f, {"Bench_Wall"});
    EXPECT_EQ(other->textureCount(), 0u);
    const std::string wall = "Bench_Wall";
    // prepare takes pointers to names, hence the named string that outlives the call. The wall is
    // 1920 wide, so 960 is a new raster at 0.5, where the early one at 0.25 would have been 480.
    other->prepare({&wall});
    EXPECT_EQ(other->get(wall)->pixel_width, 960);
}

TEST(SdlSprites, ProgressiveStoreDrawsTheOldRasterUntilTheNewScaleLands) {
    engine::Log log;
    log.setEcho(false);
    sdl_testing::SoftwareTarget target;
    sdl::SpriteStore store(log, target.renderer, sdl_testing::fixtureAssets() + "/sprites", true, true);
    const std::string wall = "Bench_Wall", item = "Bench_Item";
    // The wall is listed twice, as a scene drawing one sprite in two places would do.
    store.prepare({&wall, &item, &wall});
    EXPECT_EQ(store.get(wall)->pixel_width, 1920) << "the first raster is made at once, in full";
    store.setScale(0.5f);
    store.prepare({&wall, &item});
    EXPECT_EQ(store.get(wall)->pixel_width, 1920) << "a resize does not wait for the new raster";
    EXPECT_EQ(store.get(item)->pixel_width, 80) << "a small sprite is made again at once";
    // Rasters finished in the background take effect through upload, so the loop has to call it
    // and not merely wait. It gives up after 1000 rounds of 5 ms, about five seconds.
    for (int i = 0; i < 1000 && store.rastersInFlight() > 0; ++i) {
        SDL_Delay(5);
        store.upload();
    }
    // A raster still under way after the wait stops the test here, before the size checks could
    // fail for a less obvious reason.
    ASSERT_EQ(store.rastersInFlight(), 0u);
    EXPECT_EQ(store.get(wall)->pixel_width, 960);
    EXPECT_EQ(store.get(wall)->width, 1920);
}

// The last constructor argument is false here and true in the progressive test. With it false,
// prepare returns with every raster complete: both textures exist without a call to upload, and
// nothing is left in flight.
TEST(SdlSprites, OffscreenStoreMakesEverySpriteInFullBeforeTheFrame) {
    engine::Log log;
    log.setEcho(false);
    sdl_testing::SoftwareTarget target;
    sdl::SpriteStore store(log, target.renderer, sdl_testing::fixtureAssets() + "/sprites", true, false);
    const std::string wall = "Bench_Wall", item = "Bench_Item", none = "Not_There";
    store.prepare({&wall, &item, &none});
    EXPECT_EQ(store.textureCount(), 2u);
    EXPECT_EQ(store.get(wall)->pixel_width, 1920);
    EXPECT_EQ(store.rastersInFlight(), 0u);
}

TEST(SdlSprites, SvgTextIsLetGoOnceRasterisedAndReadAgainForAnotherRaster) {
    engine::Log log;
    log.setEcho(false);
    sdl_testing::SoftwareTarget target;
    sdl::SpriteStore store(log, target.renderer, sdl_testing::fixtureAssets() + "/sprites", true, false);
    const std::string wall = "Bench_Wall", item = "Bench_Item";
    store.prepare({&wall, &item});
    EXPECT_GT(store.sourceBytes(), 0u) << "kept through the frame, for its other rasters";
    // The end of the frame is what frees the text, so everything after this line works from a
    // store that holds none.
    store.endFrame();
    EXPECT_EQ(store.sourceBytes(), 0u);
    int w = 0, h = 0;
    EXPECT_TRUE(store.designSize(wall, w, h));
    EXPECT_EQ(w, 1920) << "the size stays known without the text";
    // A raster at a size not made before needs the SVG text again, so this call and the get after
    // the scale change both have to read the file anew.
    const sdl::SpriteStore::Sprite* v = store.variant(item, 120, 120, 0.0f, false, {255, 255, 255, 255});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->pixel_width, 120);
    store.setScale(0.5f);
    ASSERT_NE(store.get(wall), nullptr);
    EXPECT_EQ(store.get(wall)->pixel_width, 960);
    store.endFrame();
    EXPECT_EQ(store.sourceBytes(), 0u);
    // An empty log shows that reading the files again met no failure that the sizes alone might
    // have hidden.
    EXPECT_TRUE(log.lines().empty());
}

// Names are checked first on their own and then through a store. The literal for the csi case is
// written in two pieces because a hex escape takes in every hex digit that follows it, and would
// otherwise swallow the 31.
TEST(SdlSprites, NamesFromSceneDataStayInsideTheirFolder) {
    for (const char* ok : {"Door_Closed", "Pink-Diamond_Icon", "click_1.wav", "Caf\xc3\xa9_\xe2\x98\x85"})
        EXPECT_TRUE(engine::isPlainAssetName(ok)) << ok;
    // Folders, hidden files, drives; control characters of every range (C0, DEL, C1 as UTF-8)
    // and bytes that are not UTF-8, which would reach a terminal in messages as they are.
    for (const char* bad : {"", "../settings", "..", "a/b", "a\\b", "/etc/passwd", ".hidden", "c:x", "esc\x1b[2J",
                            "del\x7f", "csi\xc2\x9b" "31m", "nel\xc2\x85", "lone\x9b", "cut\xe2\x82"})
        EXPECT_FALSE(engine::isPlainAssetName(bad)) << engine::escapeControls(bad);
    engine::Log log;
    log.setEcho(false);
    sdl_testing::SoftwareTarget target;
    // Joined to this folder, the name would lead back to Blue_Square, a sprite other tests load
    // from the folder above.
    sdl::SpriteStore store(log, target.renderer, sdl_testing::fixtureAssets() + "/sprites/sub");
    EXPECT_EQ(store.get("../Blue_Square"), nullptr);
}

// Ten frames asking for the same text cost one render. A new text and then a new size add one
// each, which makes three. Empty text gives nullptr and leaves nothing behind.
TEST(SdlText, RenderedOnceUntilItsTextOrSizeChangesAndDroppedWhenUnused) {
    engine::Log log;
    log.setEcho(false);
    sdl_testing::SoftwareTarget target;
    sdl::TextCache text(log, target.renderer, sdl_testing::fixtureAssets() + "/fonts/DejaVuSans.ttf");
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_NE(text.get("Clock 10", 24, 0, sdl::Align::Centre), nullptr);
        text.endFrame();
    }
    EXPECT_EQ(text.renders(), 1u);
    text.get("Clock 11", 24, 0, sdl::Align::Centre);
    text.get("Clock 11", 30, 0, sdl::Align::Centre);
    EXPECT_EQ(text.renders(), 3u);
    EXPECT_EQ(text.get("", 24, 0, sdl::Align::Left), nullptr);
    // No text is asked for in these 200 frames, so every entry ages out and the cache ends empty.
    for (int frame = 0; frame < 200; ++frame) text.endFrame();
    EXPECT_EQ(text.size(), 0u);
}

// The second get must remember the failure: it returns nullptr again without another line in the
// log.
TEST(SdlText, MissingFontDrawsNoTextAndSaysSoOnce) {
    engine::Log log;
    log.setEcho(false);
    sdl_testing::SoftwareTarget target;
    sdl::TextCache text(log, target.renderer, "/nonexistent/font.ttf");
    EXPECT_EQ(text.get("Hello", 24, 0, sdl::Align::Left), nullptr);
    EXPECT_EQ(text.get("Hello", 24, 0, sdl::Align::Left), nullptr);
    EXPECT_EQ(sdl_testing::countLines(log, "font"), 1);
}

TEST(SdlDrawer, AWindowWithNoAreaDrawsNothingAndDoesNotFail) {
    engine::Log log;
    log.setEcho(false);
    sdl_testing::SoftwareTarget target;
    sdl::SceneDrawer drawer(log, target.renderer, sdl_testing::fixtureAssets());
    engine::Engine eng(app::registry(), sdl_testing::services(log), {});
    ASSERT_TRUE(sdl_testing::loadFixture(eng, "sdl_draw.json"));
    drawer.draw(eng, Letterbox::fit(0, 0));
    // A 64x64 window is small but does have an area: its fit is 64/1920, about 0.033. The sprite
    // store's scale is still expected to be 1 after both draws.
    drawer.draw(eng, Letterbox::fit(64, 64));
    EXPECT_EQ(drawer.sprites().scale(), 1.0f);
}

}  // namespace

namespace {

// An advertising service that shows a fixed overlay.
class ShowingAds final : public engine::AdService {
public:
    // Public so that a test can change it between draws. Nothing else feeds the drawer, as the
    // create methods return no advert.
    engine::AdOverlay shown;
    std::shared_ptr<engine::Advert> createBanner(const std::string&, engine::AdSize, engine::BannerPosition) override { return nullptr; }
    std::shared_ptr<engine::Advert> createInterstitial(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Advert> createRewarded(const std::string&) override { return nullptr; }
    void pump(double) override {}
    // Reads the same flag as the overlay, so the two answers cannot disagree.
    bool fullScreenShowing() const override { return shown.full_screen; }
    engine::AdOverlay overlay() const override { return shown; }
};

}  // namespace

TEST(SdlDrawer, AdvertsDrawOverTheSceneBannerAtTheFootFullScreenOverAll) {
    engine::Log log;
    log.setEcho(false);
    ShowingAds ads;
    sdl::Offscreen offscreen(log, sdl_testing::fixtureAssets());
    engine::Services s = sdl_testing::services(log, nullptr, offscreen.sprites());
    // Set before the engine is built from these services. The service is declared ahead of the
    // engine and so outlives it.
    s.ads = &ads;
    engine::Engine eng(app::registry(), s, {});
    ASSERT_TRUE(sdl_testing::loadFixture(eng, "sdl_draw.json"));
    eng.frame(1.0f / 60.0f);
    offscreen.draw(eng);
    // Taken before any advert shows, as the reference for what the banner must leave alone.
    const Rgb scene_top = rgb(offscreen.pixel(960, 20));

    ads.shown.banner = true;
    // Reaches from 990 to 990 + 90 = 1080, the canvas's foot, so row 1075 is inside it and row 20
    // well outside.
    ads.shown.banner_rect = {0, 990, 1920, 90};
    // There is no engine frame between changing the overlay and drawing, so the drawer has to ask
    // for the overlay each time it draws.
    offscreen.draw(eng);
    EXPECT_TRUE(near(rgb(offscreen.pixel(960, 1075)), Rgb{26, 31, 51}, 6)) << rgb(offscreen.pixel(960, 1075));
    EXPECT_EQ(rgb(offscreen.pixel(960, 20)), scene_top);

    // The banner stays switched on, so its colour would show at row 1075 if it were drawn last.
    ads.shown.full_screen = true;
    ads.shown.full_rect = {0, 0, 1920, 1080};
    ads.shown.close_button = {1800, 20, 100, 100};
    offscreen.draw(eng);
    EXPECT_TRUE(near(rgb(offscreen.pixel(960, 20)), Rgb{15, 18, 31})) << rgb(offscreen.pixel(960, 20));
    EXPECT_TRUE(near(rgb(offscreen.pixel(960, 1075)), Rgb{15, 18, 31})) << "the banner hides behind it";

    // The close button shows the sprite the service names, or the backend's own red mark.
    EXPECT_EQ(rgb(offscreen.pixel(1850, 25)), (Rgb{191, 51, 41}));
    // The probed point is inside the button, five pixels below its top edge, so blue there means
    // that the sprite has taken the place of the red mark.
    ads.shown.close_sprite = "Blue_Square";
    offscreen.draw(eng);
    EXPECT_EQ(rgb(offscreen.pixel(1850, 25)), (Rgb{0, 0, 255}));
}

// A sprite drawn at a size other than its own is drawn from a raster made at that size, not
// stretched from one at its own size: the pixels are those of the SVG rasterised there.
TEST(SdlDrawer, SpritesAreRasterisedAtTheSizeTheyAreDrawn) {
    engine::Log log;
    log.setEcho(false);
    sdl::Offscreen offscreen(log, sdl_testing::fixtureAssets());
    engine::Engine eng(app::registry(), sdl_testing::services(log, nullptr, offscreen.sprites()), {});
    // Smaller (as the slot frames are drawn), an odd size, larger.
    const int sizes[] = {120, 97, 200};
    std::string svg;
    {
        std::string error;
        auto text = engine::readBoundedFile(sdl_testing::fixtureAssets() + "/sprites/Checker.svg", 1 << 20, error);
        ASSERT_TRUE(text) << error;
        svg = *text;
    }
    // The engine and the offscreen target are kept for all three sizes, so a raster cached for one
    // size must not be stretched for the next.
    for (const int size : sizes) {
        SCOPED_TRACE(size);
        const std::string n = std::to_string(size);
        engine::LoadResult r = engine::SceneLoader::loadText(
            R"({"objects": [{"name": "C", "pos": [960, 540], "size": [)" + n + ", " + n +
                R"(], "components": {"ImageWidget": {"sprite": "Checker"}}}]})",
            "checker.json", app::registry());
        ASSERT_TRUE(r.scene);
        eng.setScene(std::move(r.scene));
        eng.frame(1.0f / 60.0f);
        offscreen.draw(eng);
        // The reference comes straight from the SVG text at the drawn size, without the sprite
        // store or the renderer.
        const sdl::Surface want = sdl::rasteriseSvg(svg, size, size);
        ASSERT_TRUE(want);
        // Integer division places the odd size: 960 - 97 / 2 = 912, so columns 912 to 1008 are
        // compared. Size 120 starts at 900.
        const int x0 = 960 - size / 2, y0 = 540 - size / 2;
        // Counts pixels that differ by more than the tolerance of 32. Under one in a hundred may
        // do so: fewer than 144 at size 120, 94 at 97 and 400 at 200.
        int off = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(want->pixels) + y * want->pitch);
                off += !sdl_testing::near(rgb(offscreen.pixel(x0 + x, y0 + y)), rgb(row[x]), 32);
            }
        // The raster made for the drawn size goes through the rasteriser by another route than
        // this one, which rounds a few edge pixels' coverage otherwise; a stretched raster is
        // off by more than that along every edge (a fifth of this picture's pixels).
        EXPECT_LT(off, size * size / 100) << "pixels unlike the SVG rasterised at the drawn size";
    }
}
