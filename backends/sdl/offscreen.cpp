// Offscreen frames and PNG files; see offscreen.h.
#include "backends/sdl/offscreen.h"

#include <SDL_image.h>

#include "backends/sdl/draw.h"
#include "backends/sdl/layout.h"
#include "platform/output_file.h"

namespace sdl {

namespace {

// An SDL stream that appends what is written to a string: the PNG is made in memory and then
// written whole, so that a full disk or a failed write is seen and the target is never left
// half written (platform/output_file.h).
SDL_RWops* appendingStream(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    // Only appending works on this stream: size and seek report failure and read yields nothing.
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t num) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(p), size * num);
        // SDL counts objects here, not bytes: 4 objects of 8 bytes append 32 bytes and return 4. A
        // smaller count would read as a failed write.
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        // Frees the stream alone; the string belongs to the caller and must outlive it.
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    std::string bytes;
    SDL_RWops* rw = appendingStream(bytes);
    // The 1 has the save close the stream, so `rw` is not used or freed afterwards. `bytes` holds
    // the finished PNG by then.
    if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0) {
        error = std::string("cannot make the PNG: ") + IMG_GetError();
        return false;
    }
    if (!engine::writeWholeFile(path, bytes, error)) {
        error = "cannot write " + path + ": " + error;
        return false;
    }
    return true;
}

// `drawer` is made last, so a null one means the surface or the renderer could not be made; the
// methods that draw test it alone.
struct Offscreen::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneDrawer> drawer;
    bool drawn = false;

    Impl(engine::Log& log, const std::string& assets) {
        // With this format a 32-bit pixel reads as 0xAARRGGBB, which lets pixel() return it
        // unconverted.
        surface = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            log.write(std::string("no offscreen renderer: ") + SDL_GetError());
            return;
        }
        drawer = std::make_unique<SceneDrawer>(log, renderer, assets);
        // The output is exactly the canvas size, so Letterbox::fit gives scale 1 with no bars and
        // sprites are rasterised at that same scale.
        drawer->sprites().setScale(1.0f);
        drawer->setTarget(surface);
    }
    ~Impl() {
        // Reverse order of making: the drawer uses the renderer, and the renderer draws into the
        // surface.
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

Offscreen::Offscreen(engine::Log& log, const std::string& assets)
    : _impl(std::make_unique<Impl>(log, assets)) {}
Offscreen::~Offscreen() = default;

engine::SpriteCache* Offscreen::sprites() { return _impl->drawer ? &_impl->drawer->sprites() : nullptr; }

void Offscreen::draw(engine::Engine& engine) {
    if (!_impl->drawer) return;
    _impl->drawer->draw(engine, Letterbox::fit(kCanvasWidth, kCanvasHeight));
    // SDL batches drawing commands; presenting carries them out, so that savePng and pixel() read
    // this frame from the surface.
    SDL_RenderPresent(_impl->renderer);
    _impl->drawn = true;
}

bool Offscreen::render(engine::Engine& engine, const std::string& path, std::string& error) {
    if (!_impl->drawer) {
        error = "no offscreen renderer";
        return false;
    }
    draw(engine);
    return savePng(_impl->surface, path, error);
}

std::uint32_t Offscreen::pixel(int x, int y) const {
    SDL_Surface* s = _impl->surface;
    if (!s || !_impl->drawn || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    // The pitch is in bytes, so the row is found on a byte pointer before the cast: with a pitch
    // of 7680, row 2 starts at byte 15360.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    return row[x];
}

}  // namespace sdl
