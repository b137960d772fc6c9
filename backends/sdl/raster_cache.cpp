// The on-disk raster cache; see raster_cache.h.
#include "backends/sdl/raster_cache.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/output_file.h"

namespace sdl {

namespace {

namespace fs = std::filesystem;

// File layout, in this machine's byte order: the header, then the ARGB8888 rows without padding.
struct Header {
    char magic[8];
    std::uint64_t key;     // hash of the SVG text, the size and the rasteriser's version
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t pixels;  // hash of the pixel bytes
};
static_assert(sizeof(Header) == 32);
constexpr char kMagic[8] = {'E', 'R', 'R', 'A', 'S', 'T', '0', '1'};

// FNV-1a over 64-bit words, with a final mix: enough to tell rasters apart and to catch a
// damaged file, and quick over a wall's 8 MiB.
std::uint64_t fnv(const void* data, std::size_t n, std::uint64_t h = 14695981039346656037ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 1099511628211ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return (h ^ n) * 0x9E3779B97F4A7C15ull;
}

std::uint64_t keyOf(const std::string& svg, int width, int height) {
    // The library the program runs with, not the one it was built against: an upgrade of the
    // shared library may draw the same text differently.
    const SDL_version* v = IMG_Linked_Version();
    const int salt[5] = {width, height, v->major, v->minor, v->patch};
    return fnv(salt, sizeof salt, fnv(svg.data(), svg.size()));
}

std::size_t pixelBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

Surface load(const std::string& path, std::uint64_t key, int width, int height) {
    // The rasteriser keeps the art's proportions, so a raster may be smaller than asked for
    // in one direction, never larger.
    std::string error;
    auto bytes = engine::readBoundedFile(path, sizeof(Header) + pixelBytes(width, height), error, engine::Links::Refuse);
    if (!bytes || bytes->size() < sizeof(Header)) return nullptr;
    Header h;
    std::memcpy(&h, bytes->data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.width < 1 || h.height < 1 ||
        h.width > static_cast<std::uint32_t>(width) || h.height > static_cast<std::uint32_t>(height))
        return nullptr;
    const int w = static_cast<int>(h.width), hh = static_cast<int>(h.height);
    if (bytes->size() != sizeof(Header) + pixelBytes(w, hh)) return nullptr;
    const char* pixels = bytes->data() + sizeof h;
    if (fnv(pixels, pixelBytes(w, hh)) != h.pixels) return nullptr;
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, hh, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < hh; ++y)
        std::memcpy(static_cast<char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, pixels + y * row, row);
    return s;
}

// A name this cache gives its files: 16 hex digits, '-', WIDTHxHEIGHT, ".argb".
bool isOwnName(std::string_view name) {
    constexpr std::string_view kExtension = ".argb";
    if (name.size() < 16 + 1 + 3 + kExtension.size() || !name.ends_with(kExtension) || name[16] != '-') return false;
    for (std::size_t i = 0; i < 16; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])) || std::isupper(static_cast<unsigned char>(name[i])))
            return false;
    const std::string_view size = name.substr(17, name.size() - 17 - kExtension.size());
    const std::size_t x = size.find('x');
    const auto digits = [](std::string_view d) {
        return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return x != std::string_view::npos && digits(size.substr(0, x)) && digits(size.substr(x + 1));
}

// The folder may be shared with anything (a cache folder named by the user, or a link to one):
// a file is the cache's own only when it is a regular file in the folder itself, not a link,
// with the cache's name and magic.
bool isOwnFile(const fs::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_symlink(ec) && !ec && entry.is_regular_file(ec) && !ec &&
        isOwnName(entry.path().filename().string())) {
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        char magic[sizeof kMagic] = {};
        const bool ours = ::read(fd, magic, sizeof magic) == static_cast<ssize_t>(sizeof magic) &&
                          std::memcmp(magic, kMagic, sizeof kMagic) == 0;
        ::close(fd);
        return ours;
    }
    return false;
}

// Drops the cache's oldest files until they are within three quarters of the budget, once
// they are past it. Only the cache's own files count, and only they are ever removed.
void trim(const fs::path& folder) {
    struct Entry {
        fs::path path;
        fs::file_time_type time;
        std::uintmax_t size;
    };
    std::vector<Entry> files;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isOwnFile(*it)) continue;
        std::error_code entry_ec;
        Entry e{it->path(), it->last_write_time(entry_ec), it->file_size(entry_ec)};
        if (entry_ec) continue;
        total += e.size;
        files.push_back(std::move(e));
    }
    if (total <= kRasterCacheBudget) return;
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (const Entry& e : files) {
        if (total <= kRasterCacheBudget / 4 * 3) break;
        if (fs::remove(e.path, ec)) total -= e.size;
    }
}

// Written whole beside its place and renamed over it (platform/output_file.h), so a reader
// never sees half a file; a raster larger than the budget is not kept.
void store(const std::string& folder, const std::string& path, std::uint64_t key, const SDL_Surface* s) {
    const std::size_t row = static_cast<std::size_t>(s->w) * 4;
    if (sizeof(Header) + row * static_cast<std::size_t>(s->h) > kRasterCacheBudget / 4) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string bytes(sizeof(Header) + row * static_cast<std::size_t>(s->h), '\0');
    char* pixels = bytes.data() + sizeof(Header);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(pixels + y * row, static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, row);
    Header h;
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.width = static_cast<std::uint32_t>(s->w);
    h.height = static_cast<std::uint32_t>(s->h);
    h.pixels = fnv(pixels, bytes.size() - sizeof(Header));
    std::memcpy(bytes.data(), &h, sizeof h);
    std::string error;
    if (engine::writeWholeFile(path, bytes, error)) trim(folder);
}

}  // namespace

std::string rasterCacheFolder() {
    if (const char* own = std::getenv("ESCAPE_ROOM_CACHE_DIR")) return own;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/escape-room/rasters";
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::string(home) + "/.cache/escape-room/rasters";
    return "";
}

std::string rasterCachePath(const std::string& folder, const std::string& svg, int width, int height) {
    char name[64];
    std::snprintf(name, sizeof name, "/%016llx-%dx%d.argb", static_cast<unsigned long long>(keyOf(svg, width, height)),
                  width, height);
    return folder + name;
}

Surface cachedRasterise(const std::string& folder, const std::string& svg, int width, int height) {
    if (folder.empty() || width <= 0 || height <= 0) return rasteriseSvg(svg, width, height);
    const std::uint64_t key = keyOf(svg, width, height);
    const std::string path = rasterCachePath(folder, svg, width, height);
    if (Surface kept = load(path, key, width, height)) return kept;
    Surface made = rasteriseSvg(svg, width, height);
    if (made && made->format->format == SDL_PIXELFORMAT_ARGB8888) store(folder, path, key, made.get());
    return made;
}

}  // namespace sdl
