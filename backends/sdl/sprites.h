// Sprites for one renderer: SVG files read once, rasterised at the window's scale so the art is
// sharp on any screen, and made again when the scale changes. Keyed by name and scale only, so
// nothing here points into a scene.
#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/services.h"

namespace sdl {

// Names from scene data become file names: only a plain name inside its folder is accepted.
bool isPlainAssetName(std::string_view name);

class SpriteStore final : public engine::SpriteCache {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0;  // design size: the SVG's own width and height, in canvas pixels
        int height = 0;
        bool opaque = false;  // no transparent pixel: drawn without blending when untinted
    };

    SpriteStore(engine::Log& log, SDL_Renderer* renderer, std::string folder);
    ~SpriteStore() override;
    SpriteStore(const SpriteStore&) = delete;
    SpriteStore& operator=(const SpriteStore&) = delete;

    // Reads the SVG files of a scene that is loading. Off the main thread (an asynchronous
    // load) it also rasterises them, so the swap costs only the texture uploads; on the main
    // thread it leaves that to the first draw, so start-up pays only for what is shown.
    void decode(const std::vector<std::string>& sprites) override;
    void upload() override;

    // Window pixels per canvas pixel that sprites are rasterised for.
    void setScale(float scale);
    float scale() const { return _scale.load(); }

    // The sprite ready to draw at the current scale; null when its file is missing or broken
    // (logged once). Main thread only.
    const Sprite* get(const std::string& name);
    // The sprite rasterised at `scale` as a new ARGB surface (the caller frees it); null when
    // missing. Any thread.
    SDL_Surface* rasterise(const std::string& name, float scale);
    // Design size of a sprite, false when it is missing.
    bool designSize(const std::string& name, int& width, int& height);

    std::size_t textureCount() const { return _textures.size(); }

private:
    struct Source {
        std::string svg;
        int width = 0;
        int height = 0;
        bool missing = false;
    };
    struct Entry {
        Sprite sprite;
        float scale = 0.0f;
        bool missing = false;
    };
    struct Pending {
        std::string name;
        float scale = 0.0f;
        SDL_Surface* surface = nullptr;
    };

    std::shared_ptr<const Source> source(const std::string& name);
    SDL_Surface* rasterise(const Source& src, float scale) const;
    void install(const std::string& name, SDL_Surface* surface, float scale, int w, int h);

    engine::Log& _log;
    SDL_Renderer* _renderer;
    std::string _folder;
    std::thread::id _main_thread;
    std::atomic<float> _scale{1.0f};

    std::mutex _mutex;  // guards _sources, _reported and _pending: decode runs on a worker
    std::unordered_map<std::string, std::shared_ptr<const Source>> _sources;
    std::set<std::string> _reported;
    std::vector<Pending> _pending;

    std::unordered_map<std::string, Entry> _textures;  // main thread only
};

}  // namespace sdl
