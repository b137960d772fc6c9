// Reading and sizing sprite files; see sprite_sources.h.
#include "backends/sdl/sprite_sources.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "backends/sdl/raster.h"
#include "backends/sdl/svg_text.h"
#include "platform/asset_names.h"
#include "platform/files.h"

namespace sdl {

SpriteSources::SpriteSources(engine::Log& log, std::string folder) : _log(log), _folder(std::move(folder)) {}

std::string spriteFault(const std::string& folder, const std::string& name) {
    std::string why;
    const std::shared_ptr<const SpriteSource> src = readSpriteSource(folder, name, why);
    if (!why.empty()) return why;
    // Small: the parse is the same at any size, and a check draws every sprite of the build.
    constexpr double kSide = 32.0;
    const double k = std::min(1.0, kSide / std::max(src->width, src->height));
    const RasterSize size = fitRaster(src->width * k, src->height * k);
    return rasteriseSvg(src->svg, size.width, size.height) ? "" : "the rasteriser cannot read it";
}

std::shared_ptr<SpriteSource> readSpriteSource(const std::string& folder, const std::string& name, std::string& why) {
    auto src = std::make_shared<SpriteSource>();
    if (!engine::isPlainAssetName(name)) {
        why = "not a plain file name";
        return src;
    }
    const std::string path = folder + "/" + name + ".svg";
    std::string error;
    auto text = engine::readBoundedFile(path, engine::kMaxSpriteBytes, error);
    if (!text) {
        why = path + ": " + error;
        return src;
    }
    const auto root = svg::root(*text);
    const svg::Size size = root ? svg::declaredSize(*root) : svg::Size{};
    if (text->find('\0') != std::string::npos) {
        // No XML holds one, and the rasteriser would read the text only up to it: the file
        // it draws would not be the file checked here.
        why = "it holds a NUL byte";
    } else if (root && (svg::attribute(*root, "width") < 0.0 || svg::attribute(*root, "height") < 0.0)) {
        // The rasteriser refuses such a file, and loses the memory of its parse when it does.
        why = "it declares a negative width or height";
    } else if (!root) {
        why = "not an SVG image the rasteriser reads";
    } else if (!(size.width > 0.0 && size.height > 0.0)) {
        // The rasteriser would size it from its shapes, which may be of any size at all.
        why = "it declares no size (a width and height, or a viewBox)";
    } else if (!(size.width <= kMaxDesignSide && size.height <= kMaxDesignSide)) {
        std::ostringstream says;
        says << "its declared size " << size.width << "x" << size.height << " is beyond "
             << static_cast<int>(kMaxDesignSide) << " pixels a side";
        why = says.str();
    } else {
        src->width = static_cast<int>(std::lround(size.width));
        src->height = static_cast<int>(std::lround(size.height));
        if (src->width <= 0 || src->height <= 0) why = "its declared size rounds to nothing";
    }
    if (why.empty()) src->svg = std::move(*text);
    return src;
}

std::shared_ptr<const SpriteSource> SpriteSources::get(const std::string& name, bool with_text) {
    if (auto known = _table.with([&](Table& t) -> std::shared_ptr<const SpriteSource> {
            auto it = t.sources.find(name);
            if (it == t.sources.end()) return nullptr;
            const bool released = !it->second->missing && it->second->svg.empty();
            return released && with_text ? nullptr : it->second;
        }))
        return known;
    // Read outside the lock: other threads go on with the sprites they have.
    std::string why;
    std::shared_ptr<SpriteSource> src = readSpriteSource(_folder, name, why);
    src->missing = !why.empty();
    return _table.with([&](Table& t) {
        auto [it, inserted] = t.sources.try_emplace(name, src);
        // A released source read again, or read by two threads at once: the text read last.
        if (!inserted && it->second->svg.empty() && !src->missing) it->second = std::move(src);
        if (it->second->missing && t.reported.insert(name).second)
            _log.write("sprite '" + name + "' is not drawn: " + why);
        return it->second;
    });
}

void SpriteSources::report(const std::string& name, const std::string& why) {
    _table.with([&](Table& t) {
        if (t.reported.insert(name).second) _log.write("sprite '" + name + "' is not drawn: " + why);
    });
}

}  // namespace sdl

namespace sdl {

void SpriteSources::release(const std::string& name) {
    _table.with([&](Table& t) {
        auto it = t.sources.find(name);
        if (it == t.sources.end() || it->second->missing || it->second->svg.empty()) return;
        auto sized = std::make_shared<SpriteSource>();
        sized->width = it->second->width;
        sized->height = it->second->height;
        it->second = std::move(sized);  // holders of the text (a worker's job) keep theirs
    });
}

std::size_t SpriteSources::heldBytes() {
    return _table.with([](Table& t) {
        std::size_t n = 0;
        for (const auto& [name, src] : t.sources) n += src->svg.size();
        return n;
    });
}

}  // namespace sdl
