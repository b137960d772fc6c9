// Sprites for one renderer: SVG files read when a raster is to be made and let go at the end of
// that frame, rasterised at the window's scale so the art is sharp on any screen, and made
// again when the scale changes; textures and prepared copies kept while they are drawn, the
// copies dropped when they are not. Keyed by name and scale only, so nothing here points into
// a scene.
#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "backends/sdl/bands.h"
#include "backends/sdl/raster.h"
#include "backends/sdl/raster_pool.h"
#include "backends/sdl/sprite_sources.h"
#include "platform/log.h"
#include "platform/services.h"

namespace sdl {

class SpriteStore final : public engine::SpriteCache {
public:
    using Band = sdl::Band;
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0;  // design size: the SVG's own width and height, in canvas pixels
        int height = 0;
        int pixel_width = 0;  // the texture's size
        int pixel_height = 0;
        // Output pixels per texture pixel for a prepared copy (variant()) drawn larger than the
        // largest raster made; 1 for every other.
        float stretch = 1.0f;
        bool opaque = false;  // no transparent pixel: drawn without blending when untinted
        std::vector<Band> bands;
        SDL_Surface* blit = nullptr;  // software only, see-through sprites: a run-length coded copy
    };

    // `bands`: work out each sprite's opaque and transparent parts, for a renderer that
    // blends on the processor (the software renderer), where skipping them pays.
    // `progressive`: after a change of scale (a resize, a turned phone) a sprite goes on being
    // drawn from its old raster while worker threads make the new one, so the window never
    // stalls; offscreen frames leave it off and are always drawn from exact rasters.
    SpriteStore(engine::Log& log, SDL_Renderer* renderer, std::string folder, bool bands = false,
                bool progressive = false);
    ~SpriteStore() override;
    SpriteStore(const SpriteStore&) = delete;
    SpriteStore& operator=(const SpriteStore&) = delete;

    // Reads the SVG files of a scene that is loading. Off the main thread (an asynchronous
    // load, a window opening) it also rasterises them, several at once, so the swap costs only
    // the texture uploads; on the main
    // thread it leaves that to the first draw, so start-up pays only for what is shown.
    void decode(const std::vector<std::string>& sprites) override;
    // Makes textures of the rasters finished off the main thread. Main thread only.
    void upload() override;
    // Takes over the rasters another store has made and not yet uploaded (a store made before
    // the renderer existed, to start on the first frame's sprites early).
    void adoptPending(SpriteStore& from);

    // Window pixels per canvas pixel that sprites are rasterised for.
    void setScale(float scale);
    float scale() const { return _scale.load(); }

    // The sprite ready to draw at the current scale, or while a progressive store is still
    // rasterising it anew, its old raster; null when its file is missing or broken (logged
    // once). Its raster is at most kMaxRasterSide a side and kMaxRasterPixels in all: a sprite
    // larger at this scale is rasterised smaller, to be drawn stretched. Main thread only.
    const Sprite* get(const std::string& name);
    // The sprite rasterised at `width` x `height` pixels, turned by `angle` degrees about its
    // centre (its texture then holds the turned rectangle's bounding box), mirrored in x when
    // `mirror`, and multiplied by `tint`: the software renderer's tinting and turning are slow,
    // so it draws a prepared copy instead. Beyond the raster caps the copy is made smaller and
    // its `stretch` says by how much. Copies not drawn for a while are dropped.
    const Sprite* variant(const std::string& name, int width, int height, float angle, bool mirror,
                          SDL_Colour tint);
    // Ends a frame: drops variants not drawn for a while, and the SVG text of the sprites
    // rasterised during it.
    void endFrame();
    std::size_t variantCount() const { return _variants.size(); }

    // The sprite rasterised at `scale` (within the raster caps) as a new ARGB surface; null when
    // missing. Any thread.
    Surface rasterise(const std::string& name, float scale);
    // Makes ready, on several threads at once, the sprites that a frame is about to draw and
    // that have no raster at the current scale: the first frame of a scene waits for the
    // slowest one instead of all of them in turn. Main thread only.
    void prepare(const std::vector<const std::string*>& names);
    // Design size of a sprite, false when it is missing.
    bool designSize(const std::string& name, int& width, int& height);

    std::size_t textureCount() const { return _textures.size(); }
    // SVG text held in memory, in bytes.
    std::size_t sourceBytes() { return _sources.heldBytes(); }
    // Rasters still being made by the workers (progressive stores).
    std::size_t rastersInFlight() const { return _queued.size(); }

private:
    struct Entry {
        Sprite sprite;
        float scale = 0.0f;
        bool missing = false;
        unsigned long last_used = 0;
    };

    // A raster to make, and when made, the raster.
    struct Task {
        const std::string* name;
        std::shared_ptr<const SpriteSource> src;
        float scale;
        Surface surface;
    };
    static Surface rasterise(const SpriteSource& src, float scale);
    // Makes every task's raster, several at once. Any thread.
    static void rasteriseAll(std::vector<Task>& tasks);
    void queue(const std::string& name, float scale, std::shared_ptr<const SpriteSource> src);
    void install(Entry& e, const std::string& name, SDL_Surface* surface, float scale, int w, int h);

    engine::Log& _log;
    SDL_Renderer* _renderer;
    std::thread::id _main_thread;
    std::atomic<float> _scale{1.0f};
    bool _bands;
    bool _progressive;

    SpriteSources _sources;  // any thread
    ReadyRasters _ready;     // any thread; outlives the pool, which fills it
    RasterPool _pool;

    // The main thread only, from here on.
    std::set<std::string> _queued;  // name and scale of the rasters the workers are making
    std::unordered_map<std::string, Entry> _textures;
    std::unordered_map<std::string, Entry> _variants;
    std::vector<std::string> _rasterised;  // this frame, for endFrame() to let their text go
    unsigned long _frame = 0;
};

}  // namespace sdl
