// The SDL backend against inputs of absurd size, as a content author or a corrupted download
// can give it: sprites that declare huge sizes or none, objects and labels scaled far past the
// screen, sprite and font files too large to read. Each is drawn within bounds or refused with a
// message that names it; none may corrupt memory or take gigabytes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "backends/sdl/draw.h"
#include "backends/sdl/raster.h"
#include "backends/sdl/sprites.h"
#include "backends/sdl/svg_text.h"
#include "backends/sdl/text.h"
#include "backends/sdl/offscreen.h"
#include "platform/loader.h"
#include "sdl_support.h"

namespace {

namespace fs = std::filesystem;
using sdl_testing::Rgb;
using sdl_testing::rgb;

std::pair<int, int> textureSize(SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return {w, h};
}

bool withinRasterCaps(int w, int h) {
    return w <= sdl::kMaxRasterSide && h <= sdl::kMaxRasterSide &&
           static_cast<std::int64_t>(w) * h <= sdl::kMaxRasterPixels;
}

TEST(SdlRasterSize, ShrinksEvenlyToTheCapsAndNoFurther) {
    struct Case {
        double w, h;
        int want_w, want_h;
    } cases[] = {
        {100, 50, 100, 50},
        {0.2, 0.4, 1, 1},                              // at least a pixel
        {8192, 1024, 8192, 1024},                      // exactly at both caps
        {30000, 30000, 2896, 2896},                    // the pixel cap, the aspect kept
        {1e9, 10, 8192, 1},                            // the side cap
        {std::nan(""), 100, 1, 1},                     // not a size
        {std::numeric_limits<double>::infinity(), 5, 1, 1},
    };
    for (const Case& c : cases) {
        const sdl::RasterSize s = sdl::fitRaster(c.w, c.h);
        EXPECT_EQ(std::pair(s.width, s.height), std::pair(c.want_w, c.want_h)) << c.w << "x" << c.h;
        EXPECT_TRUE(withinRasterCaps(s.width, s.height)) << c.w << "x" << c.h;
    }
    EXPECT_DOUBLE_EQ(sdl::fitRaster(100, 50).stretch, 1.0);
    EXPECT_NEAR(sdl::fitRaster(30000, 30000).stretch, 30000.0 / 2896, 1e-9);
}

TEST(SdlSvgText, ReadsTheRootTagsSizeAndViewBox) {
    struct Case {
        const char* svg;
        double w, h;  // declared size; 0 when none
    } cases[] = {
        {R"(<svg width="100" height="50">)", 100, 50},
        {R"(<svg width='100px' height='50px'>)", 100, 50},
        {R"(<svg stroke-width="3" viewBox="0,0, 40 30">)", 40, 30},  // not "width"
        {R"(<svg width="100" viewBox="0 0 40 30">)", 40, 30},       // the box when one is missing
        {R"(<svg viewBox="0 0 40">)", 0, 0},                         // three numbers are no box
        {R"(<svg xmlns="http://www.w3.org/2000/svg">)", 0, 0},
        {R"(<?xml version="1.0"?><svg width="7" height="8"><rect width="90"/></svg>)", 7, 8},
    };
    for (const Case& c : cases) {
        const auto root = sdl::svg::root(c.svg);
        ASSERT_TRUE(root) << c.svg;
        const sdl::svg::Size s = sdl::svg::declaredSize(*root);
        EXPECT_EQ(std::pair(s.width, s.height), std::pair(c.w, c.h)) << c.svg;
    }
    EXPECT_FALSE(sdl::svg::root(R"(<svg width="100")")) << "a root tag never closed";
    const auto root = sdl::svg::root(R"(<svg viewBox="-1 2 3 4"><g/></svg>)");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->content, "<g/>");
    const auto box = sdl::svg::viewBox(*root);
    ASSERT_TRUE(box);
    EXPECT_EQ((std::vector{box->x, box->y, box->w, box->h}), (std::vector<double>{-1, 2, 3, 4}));
}

TEST(SdlSprites, ASpriteDeclaredHugeIsRasterisedWithinTheCaps) {
    engine::Log log;
    log.setEcho(false);
    sdl_testing::SoftwareTarget target;
    sdl::SpriteStore store(log, target.renderer, sdl_testing::fixtureAssets() + "/sprites");
    const sdl::SpriteStore::Sprite* s = store.get("Huge_Declared");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::pair(s->width, s->height), std::pair(30000, 30000)) << "the design size stays declared";
    EXPECT_TRUE(withinRasterCaps(s->pixel_width, s->pixel_height)) << s->pixel_width << "x" << s->pixel_height;
    EXPECT_EQ(s->pixel_width, s->pixel_height);
    EXPECT_EQ(textureSize(s->texture), std::pair(s->pixel_width, s->pixel_height));
    const std::string huge = "Huge_Declared";
    store.setScale(2.0f);
    store.prepare({&huge});
    EXPECT_TRUE(withinRasterCaps(store.get(huge)->pixel_width, store.get(huge)->pixel_height));
}

TEST(SdlSprites, ASpriteThatCannotBeSizedIsRefusedByName) {
    struct Case {
        const char* sprite;
        const char* why;
    } cases[] = {
        {"Beyond_Any_Screen", "beyond 65536 pixels a side"},
        {"No_Declared_Size", "declares no size"},
    };
    for (const Case& c : cases) {
        engine::Log log;
        log.setEcho(false);
        sdl_testing::SoftwareTarget target;
        sdl::SpriteStore store(log, target.renderer, sdl_testing::fixtureAssets() + "/sprites");
        EXPECT_EQ(store.get(c.sprite), nullptr) << c.sprite;
        EXPECT_EQ(store.variant(c.sprite, 50, 50, 30.0f, false, {255, 255, 255, 255}), nullptr) << c.sprite;
        EXPECT_EQ(store.rasterise(c.sprite, 1.0f), nullptr) << c.sprite;
        ASSERT_EQ(sdl_testing::countLines(log, c.sprite), 1) << c.sprite;
        EXPECT_EQ(sdl_testing::countLines(log, c.why), 1) << c.sprite << ": " << log.lines().front();
    }
}

TEST(SdlSprites, SpriteAndFontFilesTooLargeToReadAreRefused) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("escape_limits_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Sparse: the size is what is refused, so nothing need be written.
    std::ofstream(dir / "Big.svg") << R"(<svg width="10" height="10">)";
    fs::resize_file(dir / "Big.svg", (8u << 20) + 1);
    std::ofstream(dir / "big.ttf").put('\0');
    fs::resize_file(dir / "big.ttf", (32u << 20) + 1);
    engine::Log log;
    log.setEcho(false);
    {
        sdl_testing::SoftwareTarget target;
        sdl::SpriteStore store(log, target.renderer, dir.string());
        EXPECT_EQ(store.get("Big"), nullptr);
        sdl::TextCache text(log, target.renderer, (dir / "big.ttf").string());
        EXPECT_EQ(text.get("Hello", 24, 0, sdl::Align::Left), nullptr);
    }
    fs::remove_all(dir);
    EXPECT_EQ(sdl_testing::countLines(log, "sprite 'Big' is not drawn: " + (dir / "Big.svg").string() +
                                               ": larger than 8 MiB"), 1);
    EXPECT_EQ(sdl_testing::countLines(log, "big.ttf: larger than 32 MiB"), 1);
}

TEST(SdlText, AHugeFontSizeRendersWithinTheCapsAtItsFullSize) {
    engine::Log log;
    log.setEcho(false);
    sdl_testing::SoftwareTarget target;
    sdl::TextCache text(log, target.renderer, sdl_testing::fixtureAssets() + "/fonts/DejaVuSans.ttf");
    const sdl::TextCache::Text* normal = text.get("Hello", 30, 0, sdl::Align::Centre);
    ASSERT_NE(normal, nullptr);
    struct Case {
        int px, wrap;
    } cases[] = {{30000, 0}, {36000, 400}, {30000, 1000000}};
    for (const Case& c : cases) {
        const sdl::TextCache::Text* t = text.get("Hello", c.px, c.wrap, sdl::Align::Centre);
        ASSERT_NE(t, nullptr) << c.px;
        const auto [tw, th] = textureSize(t->texture);
        EXPECT_LE(static_cast<std::int64_t>(tw) * th, std::int64_t{1} << 23) << c.px;
        EXPECT_LE(std::max(tw, th), 16384) << c.px;
        if (c.wrap == 0 || c.wrap > 100000) {
            // Drawn at the size asked for: the normal text's, 1000 times over, give or take the
            // rounding of the glyphs at each size; wrapped text as wide as its wrap width.
            const double w = c.wrap ? c.wrap : normal->width * c.px / 30.0, h = normal->height * c.px / 30.0;
            EXPECT_NEAR(t->width, w, w * 0.1) << c.px;
            EXPECT_NEAR(t->height, h, h * 0.1) << c.px;
        }
    }
    // A text too long to fit the caps at any size is not drawn, and that is said once.
    const std::string endless(200000, 'W');
    EXPECT_EQ(text.get(endless, 30000, 0, sdl::Align::Left), nullptr);
    EXPECT_EQ(text.get(endless, 30001, 0, sdl::Align::Left), nullptr);
    EXPECT_EQ(sdl_testing::countLines(log, "too large to render"), 1);
}

// One object drawn offscreen over the whole canvas and beyond it.
class SdlHugeObjects : public ::testing::Test {
protected:
    Rgb draw(const std::string& object) {
        engine::Log log;
        log.setEcho(false);
        sdl::Offscreen offscreen(log, sdl_testing::fixtureAssets());
        engine::Engine eng(app::registry(), sdl_testing::services(log, nullptr, offscreen.sprites()), {});
        engine::LoadResult r = engine::SceneLoader::loadText(R"({"objects": [)" + object + "]}", "huge.json", app::registry());
        EXPECT_TRUE(r.scene) << (r.faults.empty() ? "" : r.faults.front().text());
        if (!r.scene) return {};
        eng.setScene(std::move(r.scene));
        eng.frame(1.0f / 60.0f);
        offscreen.draw(eng);
        left = rgb(offscreen.pixel(900, 540));
        return rgb(offscreen.pixel(1020, 540));
    }
    Rgb left;
};

TEST_F(SdlHugeObjects, AreDrawnStretchedFromRastersWithinTheCaps) {
    struct Case {
        const char* what;
        const char* object;
        Rgb left, right;  // either side of the canvas's centre
    } cases[] = {
        {"a sprite that declares 30000 square, at its size",
         R"({"name": "A", "pos": [960, 540], "size": [30000, 30000],
             "components": {"ImageWidget": {"sprite": "Huge_Declared"}}})",
         {255, 0, 0}, {0, 0, 255}},
        {"a small sprite tinted over 40000 square (a prepared copy)",
         R"({"name": "A", "pos": [960, 540], "size": [40000, 40000],
             "components": {"ImageWidget": {"sprite": "White_Square", "colour": [0, 1, 0, 1]}}})",
         {0, 255, 0}, {0, 255, 0}},
        {"turned a half turn over 40000 square",
         R"({"name": "A", "pos": [960, 540], "size": [40000, 40000], "rotation": 180,
             "components": {"ImageWidget": {"sprite": "Huge_Declared"}}})",
         {0, 0, 255}, {255, 0, 0}},
        {"mirrored over 40000 square",
         R"({"name": "A", "pos": [960, 540], "size": [40000, 40000], "scale": [-1, 1],
             "components": {"ImageWidget": {"sprite": "Huge_Declared"}}})",
         {0, 0, 255}, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        const Rgb right = draw(c.object);
        EXPECT_EQ(left, c.left) << c.what;
        EXPECT_EQ(right, c.right) << c.what;
    }
}

// The largest single block SDL allocates while it is watched: a copy that the software renderer
// scales whole before cutting it to its surface shows as one block of the copy's full size.
class LargestSdlBlock {
public:
    LargestSdlBlock() {
        SDL_GetMemoryFunctions(&_malloc, &_calloc, &_realloc, &_free);
        SDL_SetMemoryFunctions(watchMalloc, watchCalloc, watchRealloc, _free);
        _largest = 0;
    }
    ~LargestSdlBlock() { SDL_SetMemoryFunctions(_malloc, _calloc, _realloc, _free); }
    static std::size_t largest() { return _largest; }

private:
    static void note(std::size_t n) { _largest = std::max(_largest, n); }
    static void* watchMalloc(std::size_t n) { return note(n), _malloc(n); }
    static void* watchCalloc(std::size_t k, std::size_t n) { return note(k * n), _calloc(k, n); }
    static void* watchRealloc(void* p, std::size_t n) { return note(n), _realloc(p, n); }
    static inline SDL_malloc_func _malloc = nullptr;
    static inline SDL_calloc_func _calloc = nullptr;
    static inline SDL_realloc_func _realloc = nullptr;
    static inline SDL_free_func _free = nullptr;
    static inline std::size_t _largest = 0;
};

TEST_F(SdlHugeObjects, CopiesReachingFarPastTheCanvasAreCutToItBeforeTheyAreScaled) {
    struct Case {
        const char* what;
        const char* object;
    } cases[] = {
        {"an image 14000 pixels a side",
         R"({"name": "A", "pos": [960, 540], "size": [14000, 14000],
             "components": {"ImageWidget": {"sprite": "White_Square"}}})"},
        {"particles at scale 100",
         R"({"name": "A", "pos": [960, 540], "scale": [100, 100],
             "components": {"ParticleEffect": {"sprite": "White_Square", "count": 2, "radius": 0}}})"},
    };
    // No block beyond the largest raster the drawer makes on purpose.
    const std::size_t most = static_cast<std::size_t>(sdl::kMaxRasterPixels) * 4 + 4096;
    for (const Case& c : cases) {
        std::size_t largest = 0;
        Rgb centre;
        {
            LargestSdlBlock watch;
            centre = draw(c.object);
            largest = LargestSdlBlock::largest();
        }
        EXPECT_LE(largest, most) << c.what;
        EXPECT_NE(centre, (Rgb{0, 0, 0})) << c.what << ": still drawn";
    }
}

// Numbers near the float's limit: each used to turn into NaN or overflow a float or an int
// on its way to the screen (the sanitizer tier checks float-to-int conversions).
TEST_F(SdlHugeObjects, TransformsAndRadiiNearTheFloatsLimitDrawWithinBounds) {
    struct Case {
        const char* what;
        const char* object;
        std::optional<Rgb> right;  // of the centre; none where only not failing counts
    } cases[] = {
        {"a rotation of 3e38 degrees (a whole number of turns: upright)",
         R"({"name": "A", "pos": [960, 540], "size": [400, 400], "rotation": 3e38,
             "components": {"ImageWidget": {"sprite": "White_Square"}}})",
         Rgb{255, 255, 255}},
        {"particles circling at a radius of 3e38, far off the canvas",
         R"({"name": "A", "pos": [960, 540],
             "components": {"ParticleEffect": {"sprite": "White_Square", "count": 8, "radius": 3e38}}})",
         Rgb{0, 0, 0}},
        {"a scale of 3e38",
         R"({"name": "A", "pos": [960, 540], "size": [10, 10], "scale": [3e38, 3e38], "rotation": 30,
             "components": {"ImageWidget": {"sprite": "White_Square", "colour": [0, 1, 0, 1]},
                            "ParticleEffect": {"sprite": "White_Square", "count": 2, "radius": 1}}})",
         std::nullopt},
    };
    for (const Case& c : cases) {
        const Rgb right = draw(c.object);
        if (c.right) {
            EXPECT_EQ(right, *c.right) << c.what;
        }
    }
}

TEST(SdlCanvasCut, KeepsTheWholeTexturePixelsThatShowAndRefusesTexelsLargerThanTheCanvas) {
    const SDL_Rect canvas{0, 0, 1920, 1080};
    struct Case {
        SDL_FRect dst;
        int tw, th;
        bool drawn;
        SDL_Rect src;
    } cases[] = {
        {{-1000, -1000, 4000, 4000}, 100, 100, true, {25, 25, 48, 27}},
        {{-100, 0, 200, 100}, 2, 1, true, {1, 0, 1, 1}},      // the half that shows
        {{3000, 0, 100, 100}, 10, 10, false, {}},             // wholly off the canvas
        {{-1e9, -1e9, 2e9, 2e9}, 4, 4, false, {}},            // a texel of half a billion pixels
        {{0, 0, std::nanf(""), 10}, 4, 4, false, {}},
        {{std::nanf(""), 0, 100, 10}, 4, 4, false, {}},
        {{-std::numeric_limits<float>::infinity(), 0, std::numeric_limits<float>::infinity(), 10}, 4, 4, false, {}},
    };
    for (const Case& c : cases) {
        const auto cut = sdl::cutToCanvas(c.dst, c.tw, c.th, canvas);
        ASSERT_EQ(cut.has_value(), c.drawn) << c.dst.x << "," << c.dst.w;
        if (!cut) continue;
        EXPECT_EQ((std::vector{cut->src.x, cut->src.y, cut->src.w, cut->src.h}),
                  (std::vector{c.src.x, c.src.y, c.src.w, c.src.h}));
        // All that shows of the copy, and at most a texture pixel more.
        const float shown0 = std::max(0.0f, c.dst.x), shown1 = std::min(1920.0f, c.dst.x + c.dst.w);
        EXPECT_LE(cut->part.x, shown0);
        EXPECT_GE(cut->part.x + cut->part.w, shown1);
        EXPECT_LT(cut->part.w, shown1 - shown0 + 2.0f * c.dst.w / c.tw);
    }
}

}  // namespace
