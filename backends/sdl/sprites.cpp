// Sprites from SVG, rasterised with SDL2_image at the window's scale.
#include "backends/sdl/sprites.h"

#include <SDL_image.h>

#include <cctype>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/asset_names.h"

namespace sdl {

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

Uint32 alphaAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24;
}

// Strips of kBandRows rows: the columns with any ink, split where a long run of columns is
// opaque in every row of the strip, which then draws as a plain copy.
constexpr int kBandRows = 16;
constexpr int kLeastOpaqueRun = 16;

std::vector<SpriteStore::Band> findBands(SDL_Surface* s) {
    std::vector<SpriteStore::Band> bands;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    std::vector<unsigned char> ink(static_cast<std::size_t>(s->w)), solid(static_cast<std::size_t>(s->w));
    for (int y0 = 0; y0 < s->h; y0 += kBandRows) {
        const int y1 = std::min(s->h, y0 + kBandRows);
        std::fill(ink.begin(), ink.end(), 0);
        std::fill(solid.begin(), solid.end(), 1);
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < s->w; ++x) {
                const Uint32 a = alphaAt(s, x, y);
                ink[static_cast<std::size_t>(x)] |= a != 0;
                solid[static_cast<std::size_t>(x)] &= a == 0xFF;
            }
        int a0 = 0, a1 = s->w;
        while (a0 < a1 && !ink[static_cast<std::size_t>(a0)]) ++a0;
        while (a1 > a0 && !ink[static_cast<std::size_t>(a1 - 1)]) --a1;
        if (a0 == a1) continue;
        int best0 = 0, best1 = 0;
        for (int x = a0; x < a1;) {
            if (!solid[static_cast<std::size_t>(x)]) {
                ++x;
                continue;
            }
            int e = x;
            while (e < a1 && solid[static_cast<std::size_t>(e)]) ++e;
            if (e - x > best1 - best0) best0 = x, best1 = e;
            x = e;
        }
        // A strip like one of the strip above lengthens it: a rectangle stays one copy.
        const std::size_t strip_start = bands.size();
        auto add = [&](int x, int w, bool opaque) {
            for (std::size_t i = 0; i < strip_start; ++i) {
                SDL_Rect& r = bands[i].rect;
                if (r.x == x && r.w == w && bands[i].opaque == opaque && r.y + r.h == y0) {
                    r.h += y1 - y0;
                    return;
                }
            }
            bands.push_back({{x, y0, w, y1 - y0}, opaque});
        };
        if (best1 - best0 < kLeastOpaqueRun) {
            add(a0, a1 - a0, false);
        } else {
            if (best0 > a0) add(a0, best0 - a0, false);
            add(best0, best1 - best0, true);
            if (a1 > best1) add(best1, a1 - best1, false);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return bands;
}

void multiply(SDL_Surface* s, SDL_Colour tint) {
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) return;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 r = ((p >> 16) & 0xFF) * tint.r / 255, g = ((p >> 8) & 0xFF) * tint.g / 255,
                         b = (p & 0xFF) * tint.b / 255;
            row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// The SVG redrawn onto the bounding box of its `width` x `height` rectangle turned by `angle`:
// the root's content inside a group that scales, mirrors and turns it about the centre.
std::string turnedSvg(const std::string& svg, int src_w, int src_h, int width, int height, float angle,
                      bool mirror, int& box_w, int& box_h) {
    const auto open = svg.find("<svg");
    const auto close = open == std::string::npos ? std::string::npos : svg.find('>', open);
    const auto end = svg.rfind("</svg>");
    std::string inner;
    if (close != std::string::npos && end != std::string::npos && end > close)
        inner = svg.substr(close + 1, end - close - 1);
    float vw = static_cast<float>(src_w), vh = static_cast<float>(src_h), vx = 0.0f, vy = 0.0f;
    if (close != std::string::npos) {
        const auto at = svg.find("viewBox=", open);
        if (at != std::string::npos && at < close) {
            const char* p = svg.c_str() + at + 9;
            char* e = nullptr;
            float v[4] = {};
            bool ok = true;
            for (float& x : v) {
                x = std::strtof(p, &e);
                if (e == p) ok = false;
                p = e;
                while (*p == ',' || std::isspace(static_cast<unsigned char>(*p))) ++p;
            }
            if (ok && v[2] > 0 && v[3] > 0) vx = v[0], vy = v[1], vw = v[2], vh = v[3];
        }
    }
    const double rad = angle * engine::kPi / 180.0;
    const double cs = std::abs(std::cos(rad)), sn = std::abs(std::sin(rad));
    box_w = std::max(1, static_cast<int>(std::ceil(width * cs + height * sn - 1e-3)));
    box_h = std::max(1, static_cast<int>(std::ceil(width * sn + height * cs - 1e-3)));
    char head[512];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">"
                  "<g transform=\"translate(%.4f %.4f) rotate(%.4f) scale(%.6f %.6f) translate(%.4f %.4f)\">",
                  box_w, box_h, box_w, box_h, box_w * 0.5, box_h * 0.5, angle, (mirror ? -1.0 : 1.0) * width / vw,
                  static_cast<double>(height) / vh, -(vx + vw * 0.5), -(vy + vh * 0.5));
    return head + inner + "</g></svg>";
}

void release(SpriteStore::Sprite& s) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.blit) SDL_FreeSurface(s.blit);
    s.texture = nullptr;
    s.blit = nullptr;
}

}  // namespace

SpriteStore::SpriteStore(engine::Log& log, SDL_Renderer* renderer, std::string folder, bool bands,
                         bool progressive)
    : _log(log), _renderer(renderer), _folder(std::move(folder)), _main_thread(std::this_thread::get_id()),
      _bands(bands), _progressive(progressive) {}

SpriteStore::~SpriteStore() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    for (std::thread& t : _workers) t.join();
    for (auto* map : {&_textures, &_variants})
        for (auto& [name, e] : *map)
            release(e.sprite);
    for (Pending& p : _pending) SDL_FreeSurface(p.surface);
}

std::shared_ptr<const SpriteStore::Source> SpriteStore::source(const std::string& name) {
    {
        std::lock_guard lock(_mutex);
        if (auto it = _sources.find(name); it != _sources.end()) return it->second;
    }
    auto src = std::make_shared<Source>();
    std::string why;
    if (!engine::isPlainAssetName(name)) {
        why = "not a plain file name";
    } else {
        std::ifstream in(_folder + "/" + name + ".svg", std::ios::binary);
        if (!in) {
            why = "no file " + _folder + "/" + name + ".svg";
        } else {
            in.seekg(0, std::ios::end);
            src->svg.resize(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
            in.seekg(0);
            in.read(src->svg.data(), static_cast<std::streamsize>(src->svg.size()));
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

namespace {

SDL_Surface* rasteriseText(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

// A large raster is made as horizontal strips on threads of their own, each strip the same
// picture under a view box cut to its rows: the rasteriser works shape by shape over the whole
// image, so strips divide its time nearly evenly. Each row's samples fall in one strip, so the
// seams are invisible.
constexpr long long kPixelsPerStrip = 120000;
constexpr int kMostStrips = 8;

SDL_Surface* rasteriseInStrips(const std::string& svg, int width, int height) {
    const auto open = svg.find("<svg");
    const auto close = open == std::string::npos ? std::string::npos : svg.find('>', open);
    const auto end = svg.rfind("</svg>");
    const int strips = static_cast<int>(std::clamp<long long>(
        static_cast<long long>(width) * height / kPixelsPerStrip, 1,
        std::min<long long>(kMostStrips, std::max(1u, std::thread::hardware_concurrency()))));
    float box[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool have_box = false;
    if (close != std::string::npos) {
        const auto at = svg.find("viewBox=", open);
        if (at != std::string::npos && at < close) {
            const char* p = svg.c_str() + at + 9;
            char* e = nullptr;
            have_box = true;
            for (float& x : box) {
                x = std::strtof(p, &e);
                if (e == p) have_box = false;
                p = e;
                while (*p == ',' || std::isspace(static_cast<unsigned char>(*p))) ++p;
            }
        }
    }
    if (strips <= 1 || !have_box || box[2] <= 0 || box[3] <= 0 || end == std::string::npos || end <= close)
        return rasteriseText(svg, width, height);
    const std::string_view inner(svg.data() + close + 1, end - close - 1);
    const double ky = height / box[3];
    std::vector<SDL_Surface*> parts(static_cast<std::size_t>(strips), nullptr);
    std::vector<int> rows(static_cast<std::size_t>(strips) + 1);
    for (int i = 0; i <= strips; ++i)
        rows[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(static_cast<double>(i) * height / strips));
    auto strip = [&](int i) {
        const int r0 = rows[static_cast<std::size_t>(i)], r1 = rows[static_cast<std::size_t>(i) + 1];
        char head[320];
        std::snprintf(head, sizeof head,
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                      "viewBox=\"%.5f %.5f %.5f %.5f\" preserveAspectRatio=\"none\">",
                      width, r1 - r0, box[0], box[1] + r0 / ky, box[2], (r1 - r0) / ky);
        std::string text = head;
        text.append(inner);
        text += "</svg>";
        parts[static_cast<std::size_t>(i)] = rasteriseText(text, width, r1 - r0);
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < strips; ++i) threads.emplace_back(strip, i);
    strip(0);
    for (std::thread& t : threads) t.join();
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < strips && whole; ++i) {
        SDL_Surface* part = parts[static_cast<std::size_t>(i)];
        if (!part || part->w != width || part->h != rows[static_cast<std::size_t>(i) + 1] - rows[static_cast<std::size_t>(i)]) {
            SDL_FreeSurface(whole);
            whole = nullptr;
            break;
        }
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        SDL_Rect at{0, rows[static_cast<std::size_t>(i)], width, part->h};
        SDL_BlitSurface(part, nullptr, whole, &at);
    }
    for (SDL_Surface* part : parts)
        if (part) SDL_FreeSurface(part);
    return whole ? whole : rasteriseText(svg, width, height);
}

}  // namespace

SDL_Surface* SpriteStore::rasterise(const Source& src, float scale) const {
    if (src.missing || scale <= 0.0f) return nullptr;
    return rasteriseInStrips(src.svg, pixels(src.width, scale), pixels(src.height, scale));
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

void SpriteStore::adoptPending(SpriteStore& from) {
    if (&from == this) return;
    std::vector<Pending> taken;
    {
        std::lock_guard lock(from._mutex);
        taken.swap(from._pending);
    }
    std::lock_guard lock(_mutex);
    for (Pending& p : taken) _pending.push_back(std::move(p));
}

void SpriteStore::upload() {
    std::vector<Pending> pending;
    {
        std::lock_guard lock(_mutex);
        pending.swap(_pending);
    }
    for (Pending& p : pending) {
        _queued.erase(p.name + "|" + std::to_string(p.scale));
        if (!p.surface) {
            if (std::lock_guard lock(_mutex); _reported.insert(p.name).second)
                _log.write("sprite '" + p.name + "' is not drawn: the rasteriser failed");
            _textures[p.name].missing = true;
            continue;
        }
        if (p.scale == _scale.load()) {
            auto src = source(p.name);
            install(_textures[p.name], p.name, p.surface, p.scale, src->width, src->height);
        }
        SDL_FreeSurface(p.surface);
    }
}

void SpriteStore::queue(const std::string& name, float scale, std::shared_ptr<const Source> src) {
    if (!_queued.insert(name + "|" + std::to_string(scale)).second) return;
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({name, scale, std::move(src)});
        const unsigned most = std::clamp(std::thread::hardware_concurrency(), 2u, 7u) - 1;
        if (_workers.size() < most && _workers.size() < _jobs.size())
            _workers.emplace_back([this] { work(); });
    }
    _wake.notify_one();
}

void SpriteStore::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || !_jobs.empty(); });
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        SDL_Surface* s = rasterise(*job.source, job.scale);
        std::lock_guard lock(_mutex);
        if (_stopping) {
            if (s) SDL_FreeSurface(s);
            return;
        }
        _pending.push_back({job.name, job.scale, s});
    }
}

void SpriteStore::install(Entry& e, const std::string& name, SDL_Surface* surface, float scale, int w, int h) {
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
    auto src = source(name);
    Entry& e = _variants[key];
    if (src->missing) {
        e.missing = true;
        e.last_used = _frame;
        return nullptr;
    }
    int box_w = 0, box_h = 0;
    const std::string svg = turnedSvg(src->svg, src->width, src->height, width, height, quarter / 4.0f, mirror,
                                      box_w, box_h);
    SDL_Surface* argb = rasteriseInStrips(svg, box_w, box_h);
    if (!argb) {
        e.missing = true;
        e.last_used = _frame;
        return nullptr;
    }
    multiply(argb, tint);
    install(e, name, argb, _scale.load(), src->width, src->height);
    SDL_FreeSurface(argb);
    return e.missing ? nullptr : &e.sprite;
}

void SpriteStore::endFrame() {
    ++_frame;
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

// After a change of scale, a progressive store has rasters of more pixels than this made again
// by its workers; smaller ones are quicker to make at once.
constexpr double kQuickPixels = 40000.0;

void SpriteStore::prepare(const std::vector<const std::string*>& names) {
    const float scale = _scale.load();
    struct Task {
        const std::string* name;
        std::shared_ptr<const Source> src;
        float scale;
        SDL_Surface* surface = nullptr;
    };
    std::vector<Task> tasks;
    std::set<std::string_view> seen;
    for (const std::string* name : names) {
        if (!seen.insert(*name).second) continue;
        auto it = _textures.find(*name);
        if (it != _textures.end() && (it->second.missing || it->second.scale == scale)) continue;
        auto src = source(*name);
        if (src->missing) continue;
        if (_progressive && it != _textures.end() && it->second.sprite.texture &&
            src->width * scale * src->height * scale > kQuickPixels) {
            queue(*name, scale, src);  // the old raster will do meanwhile
            continue;
        }
        tasks.push_back({name, src, scale});
    }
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
    for (Task& t : tasks) {
        if (!t.surface) continue;  // get() reports it when the frame asks for it
        install(_textures[*t.name], *t.name, t.surface, t.scale, t.src->width, t.src->height);
        SDL_FreeSurface(t.surface);
    }
}

const SpriteStore::Sprite* SpriteStore::get(const std::string& name) {
    const float scale = _scale.load();
    auto it = _textures.find(name);
    if (it != _textures.end()) {
        if (it->second.missing) return nullptr;
        if (it->second.scale == scale) return &it->second.sprite;
    }
    auto src = source(name);
    if (src->missing) {
        _textures[name].missing = true;
        return nullptr;
    }
    if (_progressive && it != _textures.end() && it->second.sprite.texture &&
        src->width * scale * src->height * scale > kQuickPixels) {
        queue(name, scale, src);
        return &it->second.sprite;  // the old raster, until the new one lands
    }
    SDL_Surface* s = rasterise(*src, scale);
    if (!s) {
        if (std::lock_guard lock(_mutex); _reported.insert(name).second)
            _log.write("sprite '" + name + "' is not drawn: " + IMG_GetError());
        _textures[name].missing = true;
        return nullptr;
    }
    install(_textures[name], name, s, scale, src->width, src->height);
    SDL_FreeSurface(s);
    const Entry& e = _textures[name];
    return e.missing ? nullptr : &e.sprite;
}

}  // namespace sdl
