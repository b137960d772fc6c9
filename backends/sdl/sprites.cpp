// Sprites from SVG, rasterised with SDL2_image at the window's scale.
#include "backends/sdl/sprites.h"

#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sdl {

bool isPlainAssetName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

namespace {

// The value of attribute `attr` inside the root <svg ...> tag, or 0. The attribute must follow
// white space so that "stroke-width" is not taken for "width".
float rootAttribute(const std::string& svg, const std::string& attr) {
    const auto open = svg.find("<svg");
    if (open == std::string::npos) return 0.0f;
    const auto close = svg.find('>', open);
    const std::string tag = svg.substr(open, close == std::string::npos ? std::string::npos : close - open);
    for (auto at = tag.find(attr + "="); at != std::string::npos; at = tag.find(attr + "=", at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        auto v = at + attr.size() + 1;
        if (v < tag.size() && (tag[v] == '"' || tag[v] == '\'')) ++v;
        return std::strtof(tag.c_str() + v, nullptr);
    }
    return 0.0f;
}

void viewBoxSize(const std::string& svg, float& w, float& h) {
    const auto open = svg.find("<svg");
    if (open == std::string::npos) return;
    const auto close = svg.find('>', open);
    const auto at = svg.find("viewBox=", open);
    if (at == std::string::npos || (close != std::string::npos && at > close)) return;
    const char* p = svg.c_str() + at + 9;
    char* end = nullptr;
    float v[4] = {};
    for (float& x : v) {
        x = std::strtof(p, &end);
        if (end == p) return;
        p = end;
        while (*p == ',' || std::isspace(static_cast<unsigned char>(*p))) ++p;
    }
    w = v[2];
    h = v[3];
}

bool allOpaque(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

int pixels(int design, float scale) { return std::max(1, static_cast<int>(std::lround(design * scale))); }

}  // namespace

SpriteStore::SpriteStore(engine::Log& log, SDL_Renderer* renderer, std::string folder)
    : _log(log), _renderer(renderer), _folder(std::move(folder)), _main_thread(std::this_thread::get_id()) {}

SpriteStore::~SpriteStore() {
    for (auto& [name, e] : _textures)
        if (e.sprite.texture) SDL_DestroyTexture(e.sprite.texture);
    for (Pending& p : _pending) SDL_FreeSurface(p.surface);
}

std::shared_ptr<const SpriteStore::Source> SpriteStore::source(const std::string& name) {
    {
        std::lock_guard lock(_mutex);
        if (auto it = _sources.find(name); it != _sources.end()) return it->second;
    }
    auto src = std::make_shared<Source>();
    std::string why;
    if (!isPlainAssetName(name)) {
        why = "not a plain file name";
    } else {
        std::ifstream in(_folder + "/" + name + ".svg", std::ios::binary);
        if (!in) {
            why = "no file " + _folder + "/" + name + ".svg";
        } else {
            std::ostringstream text;
            text << in.rdbuf();
            src->svg = text.str();
            float w = rootAttribute(src->svg, "width"), h = rootAttribute(src->svg, "height");
            if (w <= 0.0f || h <= 0.0f) viewBoxSize(src->svg, w, h);
            if (w <= 0.0f || h <= 0.0f) {
                // No size written down: the rasteriser's own reading of the file decides.
                SDL_RWops* rw = SDL_RWFromConstMem(src->svg.data(), static_cast<int>(src->svg.size()));
                if (SDL_Surface* s = rw ? IMG_LoadSVG_RW(rw) : nullptr) {
                    w = static_cast<float>(s->w);
                    h = static_cast<float>(s->h);
                    SDL_FreeSurface(s);
                }
                if (rw) SDL_RWclose(rw);
            }
            src->width = static_cast<int>(std::lround(w));
            src->height = static_cast<int>(std::lround(h));
            if (src->width <= 0 || src->height <= 0) why = "not an SVG image the rasteriser reads";
        }
    }
    if (!why.empty()) {
        src->missing = true;
        src->svg.clear();
    }
    std::lock_guard lock(_mutex);
    auto [it, inserted] = _sources.emplace(name, std::move(src));
    if (it->second->missing && _reported.insert(name).second)
        _log.write("sprite '" + name + "' is not drawn: " + why);
    return it->second;
}

SDL_Surface* SpriteStore::rasterise(const Source& src, float scale) const {
    if (src.missing || scale <= 0.0f) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(src.svg.data(), static_cast<int>(src.svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, pixels(src.width, scale), pixels(src.height, scale));
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

SDL_Surface* SpriteStore::rasterise(const std::string& name, float scale) {
    auto src = source(name);
    return rasterise(*src, scale);
}

bool SpriteStore::designSize(const std::string& name, int& width, int& height) {
    auto src = source(name);
    width = src->width;
    height = src->height;
    return !src->missing;
}

void SpriteStore::decode(const std::vector<std::string>& sprites) {
    const bool worker = std::this_thread::get_id() != _main_thread;
    const float scale = _scale.load();
    for (const std::string& name : sprites) {
        auto src = source(name);
        if (!worker || src->missing) continue;
        if (SDL_Surface* s = rasterise(*src, scale)) {
            std::lock_guard lock(_mutex);
            _pending.push_back({name, scale, s});
        }
    }
}

void SpriteStore::upload() {
    std::vector<Pending> pending;
    {
        std::lock_guard lock(_mutex);
        pending.swap(_pending);
    }
    for (Pending& p : pending) {
        if (p.scale == _scale.load()) {
            auto src = source(p.name);
            install(p.name, p.surface, p.scale, src->width, src->height);
        }
        SDL_FreeSurface(p.surface);
    }
}

void SpriteStore::install(const std::string& name, SDL_Surface* surface, float scale, int w, int h) {
    Entry& e = _textures[name];
    if (e.sprite.texture) SDL_DestroyTexture(e.sprite.texture);
    e = Entry{};
    e.scale = scale;
    e.sprite.width = w;
    e.sprite.height = h;
    e.sprite.opaque = allOpaque(surface);
    e.sprite.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    if (!e.sprite.texture) {
        e.missing = true;
        _log.write("sprite '" + name + "' is not drawn: " + SDL_GetError());
    }
}

void SpriteStore::setScale(float scale) {
    if (scale > 0.0f) _scale = scale;
}

const SpriteStore::Sprite* SpriteStore::get(const std::string& name) {
    const float scale = _scale.load();
    if (auto it = _textures.find(name); it != _textures.end()) {
        if (it->second.missing) return nullptr;
        if (it->second.scale == scale) return &it->second.sprite;
    }
    auto src = source(name);
    if (src->missing) {
        _textures[name].missing = true;
        return nullptr;
    }
    SDL_Surface* s = rasterise(*src, scale);
    if (!s) {
        if (std::lock_guard lock(_mutex); _reported.insert(name).second)
            _log.write("sprite '" + name + "' is not drawn: " + IMG_GetError());
        _textures[name].missing = true;
        return nullptr;
    }
    install(name, s, scale, src->width, src->height);
    SDL_FreeSurface(s);
    const Entry& e = _textures[name];
    return e.missing ? nullptr : &e.sprite;
}

}  // namespace sdl
