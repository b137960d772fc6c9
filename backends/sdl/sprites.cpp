// The sprite store: textures at the window's scale and prepared copies, made from rasters of the
// sprite sources; see sprites.h.
#include "backends/sdl/sprites.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "backends/sdl/raster_cache.h"
#include "backends/sdl/svg_text.h"

namespace sdl {

namespace {

void release(SpriteStore::Sprite& s) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.blit) SDL_FreeSurface(s.blit);
    s.texture = nullptr;
    s.blit = nullptr;
}

std::string rasterKey(const std::string& name, float scale) { return name + "|" + std::to_string(scale); }

// After a change of scale, a progressive store has rasters of more pixels than this made again
// by its workers; smaller ones are quicker to make at once.
constexpr double kQuickPixels = 40000.0;

bool worthAWorker(const SpriteSource& src, float scale) {
    return src.width * scale * src.height * scale > kQuickPixels;
}

}  // namespace

void SpriteStore::rasteriseAll(std::vector<Task>& tasks) {
    if (tasks.empty()) return;
    // Largest first: a wall, made in strips on threads of its own, bounds the wait.
    std::sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) {
        return static_cast<long long>(a.src->width) * a.src->height > static_cast<long long>(b.src->width) * b.src->height;
    });
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i; (i = next++) < tasks.size();) tasks[i].surface = rasterise(*tasks[i].src, tasks[i].scale);
    };
    // Half the cores: the other half make the strips of the large ones.
    const std::size_t helpers = std::min<std::size_t>(tasks.size() - 1, std::max(2u, std::thread::hardware_concurrency()) / 2 - 1);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(run);
    run();
    for (std::thread& t : threads) t.join();
}

SpriteStore::SpriteStore(engine::Log& log, SDL_Renderer* renderer, std::string folder, bool bands,
                         bool progressive)
    : _log(log), _renderer(renderer), _main_thread(std::this_thread::get_id()), _bands(bands),
      _progressive(progressive), _sources(log, std::move(folder)), _pool(_ready) {}

SpriteStore::~SpriteStore() {
    for (auto* map : {&_textures, &_variants})
        for (auto& [name, e] : *map)
            release(e.sprite);
}

Surface SpriteStore::rasterise(const SpriteSource& src, float scale) {
    if (src.missing || !(scale > 0.0f)) return nullptr;
    const RasterSize size = fitRaster(static_cast<double>(src.width) * scale, static_cast<double>(src.height) * scale);
    return cachedRasterise(rasterCacheFolder(), src.svg, size.width, size.height);
}

Surface SpriteStore::rasterise(const std::string& name, float scale) { return rasterise(*_sources.get(name), scale); }

bool SpriteStore::designSize(const std::string& name, int& width, int& height) {
    auto src = _sources.get(name, false);
    width = src->width;
    height = src->height;
    return !src->missing;
}

void SpriteStore::decode(const std::vector<std::string>& sprites) {
    const bool worker = std::this_thread::get_id() != _main_thread;
    const float scale = _scale.load();
    std::vector<Task> tasks;
    for (const std::string& name : sprites) {
        auto src = _sources.get(name);
        if (worker && !src->missing) tasks.push_back({&name, std::move(src), scale, nullptr});
    }
    // All at once, as prepare() does: the window's first frame waits for the slowest only.
    rasteriseAll(tasks);
    _ready.with([&](std::vector<ReadyRaster>& ready) {
        for (Task& t : tasks)
            if (t.surface) ready.push_back({*t.name, t.scale, std::move(t.surface)});
    });
}

void SpriteStore::adoptPending(SpriteStore& from) {
    if (&from == this) return;
    std::vector<ReadyRaster> taken;
    from._ready.with([&](std::vector<ReadyRaster>& ready) { taken.swap(ready); });
    _ready.with([&](std::vector<ReadyRaster>& ready) {
        for (ReadyRaster& r : taken) ready.push_back(std::move(r));
    });
}

void SpriteStore::upload() {
    std::vector<ReadyRaster> ready;
    _ready.with([&](std::vector<ReadyRaster>& r) { ready.swap(r); });
    for (ReadyRaster& r : ready) {
        _queued.erase(rasterKey(r.name, r.scale));
        if (!r.surface) {
            _sources.report(r.name, "the rasteriser failed");
            _textures[r.name].missing = true;
            continue;
        }
        if (r.scale == _scale.load()) {
            auto src = _sources.get(r.name, false);
            install(_textures[r.name], r.name, r.surface.get(), r.scale, src->width, src->height);
        }
    }
}

void SpriteStore::queue(const std::string& name, float scale, std::shared_ptr<const SpriteSource> src) {
    if (!_queued.insert(rasterKey(name, scale)).second) return;
    _pool.submit(name, scale, [src = std::move(src), scale] { return rasterise(*src, scale); });
}

void SpriteStore::install(Entry& e, const std::string& name, SDL_Surface* surface, float scale, int w, int h) {
    _rasterised.push_back(name);
    release(e.sprite);
    e = Entry{};
    e.scale = scale;
    e.last_used = _frame;
    e.sprite.width = w;
    e.sprite.height = h;
    e.sprite.pixel_width = surface->w;
    e.sprite.pixel_height = surface->h;
    e.sprite.opaque = allOpaque(surface);
    if (_bands) {
        e.sprite.bands = findBands(surface);
        // Run-length coded, SDL blends a see-through sprite about ten times faster: opaque runs
        // are copied, clear ones skipped. Opaque sprites are plain copies already.
        if (!e.sprite.opaque && (e.sprite.blit = SDL_DuplicateSurface(surface))) {
            SDL_SetSurfaceBlendMode(e.sprite.blit, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceRLE(e.sprite.blit, 1);
        }
    }
    e.sprite.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    if (!e.sprite.texture) {
        e.missing = true;
        _log.write("sprite '" + name + "' is not drawn: " + SDL_GetError());
    }
}

void SpriteStore::setScale(float scale) {
    if (scale <= 0.0f || scale == _scale.load()) return;
    _scale = scale;
    for (auto& [key, e] : _variants)
        release(e.sprite);
    _variants.clear();
}

const SpriteStore::Sprite* SpriteStore::variant(const std::string& name, int width, int height, float angle,
                                                bool mirror, SDL_Colour tint) {
    if (width <= 0 || height <= 0) return nullptr;
    // Quarter degrees: a turn that drifts by less is not worth another raster.
    const long quarter = std::lround(angle * 4.0f);
    char suffix[96];
    std::snprintf(suffix, sizeof suffix, "|%dx%d|%ld|%d|%02x%02x%02x", width, height, quarter, mirror ? 1 : 0,
                  tint.r, tint.g, tint.b);
    const std::string key = name + suffix;
    if (auto it = _variants.find(key); it != _variants.end()) {
        it->second.last_used = _frame;
        return it->second.missing ? nullptr : &it->second.sprite;
    }
    auto src = _sources.get(name);
    Entry& e = _variants[key];
    e.last_used = _frame;
    const auto root = src->missing ? std::nullopt : svg::root(src->svg);
    if (!root) {
        e.missing = true;
        return nullptr;
    }
    const svg::Turned turned = svg::turned(*root, {static_cast<double>(src->width), static_cast<double>(src->height)},
                                           width, height, quarter / 4.0, mirror);
    const RasterSize size = fitRaster(turned.width, turned.height);
    // Not kept on disk: animations sweep a copy through a new size or turn every frame, and
    // these small rasters are quick to make again.
    Surface argb = rasteriseSvg(turned.text, size.width, size.height);
    if (!argb) {
        e.missing = true;
        return nullptr;
    }
    multiply(argb.get(), tint);
    install(e, name, argb.get(), _scale.load(), src->width, src->height);
    e.sprite.stretch = static_cast<float>(size.stretch);
    return e.missing ? nullptr : &e.sprite;
}

void SpriteStore::endFrame() {
    ++_frame;
    // Rasterised this frame: the text goes, read again only for another size, turn or scale.
    for (const std::string& name : _rasterised) _sources.release(name);
    _rasterised.clear();
    constexpr unsigned long kKeepFrames = 120;
    for (auto it = _variants.begin(); it != _variants.end();) {
        if (_frame - it->second.last_used > kKeepFrames) {
            release(it->second.sprite);
            it = _variants.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteStore::prepare(const std::vector<const std::string*>& names) {
    const float scale = _scale.load();
    std::vector<Task> tasks;
    std::set<std::string_view> seen;
    for (const std::string* name : names) {
        if (!seen.insert(*name).second) continue;
        auto it = _textures.find(*name);
        if (it != _textures.end() && (it->second.missing || it->second.scale == scale)) continue;
        auto src = _sources.get(*name);
        if (src->missing) continue;
        if (_progressive && it != _textures.end() && it->second.sprite.texture && worthAWorker(*src, scale)) {
            queue(*name, scale, src);  // the old raster will do meanwhile
            continue;
        }
        tasks.push_back({name, src, scale, nullptr});
    }
    rasteriseAll(tasks);
    for (Task& t : tasks)
        if (t.surface)  // get() reports a failure when the frame asks for the sprite
            install(_textures[*t.name], *t.name, t.surface.get(), t.scale, t.src->width, t.src->height);
}

const SpriteStore::Sprite* SpriteStore::get(const std::string& name) {
    const float scale = _scale.load();
    auto it = _textures.find(name);
    if (it != _textures.end()) {
        if (it->second.missing) return nullptr;
        if (it->second.scale == scale) return &it->second.sprite;
    }
    auto src = _sources.get(name);
    if (src->missing) {
        _textures[name].missing = true;
        return nullptr;
    }
    if (_progressive && it != _textures.end() && it->second.sprite.texture && worthAWorker(*src, scale)) {
        queue(name, scale, src);
        return &it->second.sprite;  // the old raster, until the new one lands
    }
    Surface s = rasterise(*src, scale);
    if (!s) {
        _sources.report(name, IMG_GetError());
        _textures[name].missing = true;
        return nullptr;
    }
    Entry& e = _textures[name];
    install(e, name, s.get(), scale, src->width, src->height);
    return e.missing ? nullptr : &e.sprite;
}

}  // namespace sdl
