// The raster cache on disk: a kept raster is read back instead of made again, and a damaged
// file of any kind is never trusted but replaced.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "backends/sdl/raster.h"
#include "backends/sdl/raster_cache.h"
#include "platform/files.h"
#include "sdl_support.h"

namespace {

namespace fs = std::filesystem;

class SdlRasterCache : public ::testing::Test {
protected:
    void SetUp() override {
        folder = (fs::path(::testing::TempDir()) / ("escape_raster_cache_" + std::to_string(::getpid()))).string();
        fs::remove_all(folder);
        std::string error;
        auto text = engine::readBoundedFile(sdl_testing::fixtureAssets() + "/sprites/Checker.svg", 1 << 20, error);
        ASSERT_TRUE(text) << error;
        svg = *text;
    }
    void TearDown() override { fs::remove_all(folder); }

    // The same pixels as a raster made afresh.
    static bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
        if (!a || !b || a->w != b->w || a->h != b->h) return false;
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                            static_cast<const char*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
                return false;
        return true;
    }

    std::string folder, svg;
};

TEST_F(SdlRasterCache, AKeptRasterIsReadBackNotMadeAgain) {
    const sdl::Surface fresh = sdl::rasteriseSvg(svg, 97, 61);
    const sdl::Surface first = sdl::cachedRasterise(folder, svg, 97, 61);
    ASSERT_TRUE(samePixels(first.get(), fresh.get()));
    const std::string path = sdl::rasterCachePath(folder, svg, 97, 61);
    ASSERT_TRUE(fs::exists(path));
    const auto written = fs::last_write_time(path);
    const sdl::Surface again = sdl::cachedRasterise(folder, svg, 97, 61);
    EXPECT_TRUE(samePixels(again.get(), fresh.get()));
    EXPECT_EQ(fs::last_write_time(path), written) << "a sound file is read, not written again";
    // Another size or other art is another file.
    EXPECT_NE(sdl::rasterCachePath(folder, svg, 96, 61), path);
    EXPECT_NE(sdl::rasterCachePath(folder, svg + " ", 97, 61), path);
    // No folder: no cache, the raster all the same.
    EXPECT_TRUE(samePixels(sdl::cachedRasterise("", svg, 97, 61).get(), fresh.get()));
}

TEST_F(SdlRasterCache, ADamagedFileIsIgnoredAndReplaced) {
    const sdl::Surface fresh = sdl::rasteriseSvg(svg, 40, 30);
    ASSERT_TRUE(sdl::cachedRasterise(folder, svg, 40, 30));
    const std::string path = sdl::rasterCachePath(folder, svg, 40, 30);
    std::string sound;
    {
        std::string error;
        sound = *engine::readBoundedFile(path, 1 << 20, error);
    }
    ASSERT_EQ(sound.size(), 32u + 30 * 30 * 4) << "the square art in a 40x30 box: 30x30";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated in the header", sound.substr(0, 20)},
        {"truncated in the pixels", sound.substr(0, sound.size() - 7)},
        {"longer than it should be", sound + "tail"},
        {"a pixel changed", [&] { std::string s = sound; s[s.size() / 2] ^= 0x5A; return s; }()},
        {"another size in the header", [&] { std::string s = sound; s[16] = 29; return s; }()},
        {"larger than asked for in the header", [&] { std::string s = sound; s[16] = 41; return s; }()},
        {"another magic", [&] { std::string s = sound; s[0] = 'X'; return s; }()},
        {"garbage of the right size", std::string(sound.size(), '\xEE')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        const sdl::Surface got = sdl::cachedRasterise(folder, svg, 40, 30);
        EXPECT_TRUE(samePixels(got.get(), fresh.get()));
        std::string error;
        EXPECT_EQ(engine::readBoundedFile(path, 1 << 20, error), sound) << "written again, sound";
    }
    // A folder in the file's place, or a cache folder that cannot be made: still a raster.
    fs::remove(path);
    fs::create_directories(path);
    EXPECT_TRUE(samePixels(sdl::cachedRasterise(folder, svg, 40, 30).get(), fresh.get()));
    EXPECT_TRUE(samePixels(sdl::cachedRasterise(path + "/x/y", svg, 40, 30).get(), fresh.get()));
}

// The cache folder may be shared with a user's files (ESCAPE_ROOM_CACHE_DIR names any folder,
// or the cache folder is a link to one): past the budget, only the cache's own files go, the
// oldest first, and a link is never followed out of the folder.
TEST_F(SdlRasterCache, TheTrimRemovesOnlyTheCachesOwnFiles) {
    const fs::path dir(folder), outside = dir.string() + "_outside";
    fs::remove_all(outside);
    fs::create_directories(dir);
    fs::create_directories(outside);
    const auto now = fs::file_time_type::clock::now();
    // Sparse files: their sizes count towards the budget without taking the disk.
    const auto make = [&](const fs::path& p, const std::string& head, std::uintmax_t size, int hours_old) {
        std::ofstream(p, std::ios::binary) << head;
        fs::resize_file(p, size);
        fs::last_write_time(p, now - std::chrono::hours(hours_old));
    };
    const std::string magic = "ERRAST01";
    constexpr std::uintmax_t kMiB = 1u << 20;
    make(dir / "notes.txt", "a user's notes", 100, 100);
    make(dir / "photos.tar", "", 97 * kMiB, 99);
    make(dir / "0123456789abcdef-10x10.argb", "not the cache's", 10 * kMiB, 98);  // its name, not its magic
    make(dir / "0123456789abcdef-10x10.argb.bak", magic, 10 * kMiB, 98);          // its magic, not its name
    make(outside / "linked.argb", magic, 30 * kMiB, 97);
    fs::create_symlink(outside / "linked.argb", dir / "fedcba9876543210-10x10.argb");
    make(dir / "aaaaaaaaaaaaaaaa-1x1.argb", magic, 40 * kMiB, 50);  // the cache's own, oldest first
    make(dir / "bbbbbbbbbbbbbbbb-1x1.argb", magic, 40 * kMiB, 40);
    make(dir / "cccccccccccccccc-1x1.argb", magic, 35 * kMiB, 30);

    ASSERT_TRUE(sdl::cachedRasterise(folder, svg, 40, 30));  // a store, then the trim

    for (const char* kept : {"notes.txt", "photos.tar", "0123456789abcdef-10x10.argb", "0123456789abcdef-10x10.argb.bak",
                             "cccccccccccccccc-1x1.argb"})
        EXPECT_TRUE(fs::exists(dir / kept)) << kept;
    EXPECT_EQ(fs::file_size(dir / "photos.tar"), 97 * kMiB);
    EXPECT_TRUE(fs::is_symlink(dir / "fedcba9876543210-10x10.argb")) << "a link is not the cache's to remove";
    EXPECT_EQ(fs::file_size(outside / "linked.argb"), 30 * kMiB);
    EXPECT_FALSE(fs::exists(dir / "aaaaaaaaaaaaaaaa-1x1.argb")) << "the oldest of the cache's own go";
    EXPECT_FALSE(fs::exists(dir / "bbbbbbbbbbbbbbbb-1x1.argb"));
    EXPECT_TRUE(fs::exists(sdl::rasterCachePath(folder, svg, 40, 30))) << "the newest stays";
    fs::remove_all(outside);
}

TEST_F(SdlRasterCache, AKeptRasterIsNeverReadThroughALink) {
    const fs::path outside = folder + "_outside";
    fs::remove_all(outside);
    fs::create_directories(outside);
    const std::string other = (outside / "kept.argb").string();
    ASSERT_TRUE(sdl::cachedRasterise(outside.string(), svg, 40, 30));
    fs::rename(sdl::rasterCachePath(outside.string(), svg, 40, 30), other);
    const auto written = fs::last_write_time(other);
    fs::create_directories(folder);
    const std::string path = sdl::rasterCachePath(folder, svg, 40, 30);
    fs::create_symlink(other, path);
    EXPECT_TRUE(sdl::cachedRasterise(folder, svg, 40, 30));
    EXPECT_FALSE(fs::is_symlink(path)) << "the link is replaced by a file of the cache's own";
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(fs::last_write_time(other), written) << "the file outside is left alone";
    fs::remove_all(outside);
}

}  // namespace
