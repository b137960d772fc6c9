// Helpers for the SDL backend's tests: the fixture assets folder, scenes loaded from fixture
// files into an engine, pixel colours, and a small software renderer to draw with.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/kinds.h"
#include "platform/engine.h"
#include "platform/loader.h"

namespace sdl_testing {

// sprites/ with small test SVGs, fonts/ linked to the game's fonts.
inline std::string fixtureAssets() { return std::string(ESCAPE_TEST_DIR) + "/fixtures/sdl"; }
inline std::string fixture(const std::string& name) { return std::string(ESCAPE_TEST_DIR) + "/fixtures/" + name; }

// A software renderer on a small surface, for the caches: tests that make rasters and text
// need a renderer but draw nothing they look at.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SoftwareTarget() = default;
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline Rgb rgb(std::uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
}

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Within a step or two of rounding.
inline bool near(const Rgb& a, const Rgb& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Loads a fixture scene into `engine` through the services it was made with; fails the test on
// any load error.
inline bool loadFixture(engine::Engine& engine, const std::string& name) {
    if (!engine.loadSceneFile(fixture(name))) {
        ADD_FAILURE() << "fixture " << name << " did not load";
        return false;
    }
    return true;
}

inline engine::Services services(engine::Log& log, engine::AudioOut* audio = nullptr,
                                 engine::SpriteCache* sprites = nullptr) {
    engine::Services s;
    s.log = &log;
    s.audio = audio;
    s.sprites = sprites;
    return s;
}

inline int countLines(const engine::Log& log, const std::string& part) {
    int n = 0;
    for (const std::string& l : log.lines())
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace sdl_testing
