// Rasters kept on disk between runs, so a second start copies pixels instead of rasterising:
// one file per SVG text and raster size, in the user's cache folder. The files are written by
// this program but read as untrusted input (a full disk, a crash or another program may have
// left anything there): a file is used only when its size, header and pixel hash all match,
// else it is ignored and written again. The cache's files are held to a size budget, oldest
// dropped first; the folder may hold anything else (it may be a folder the user named, or
// reached through a link), and the cache removes, reads and counts only its own files: regular
// files, not links, with its name and magic. Any thread.
#pragma once

#include <cstdint>
#include <string>

#include "backends/sdl/raster.h"

namespace sdl {

// The folder: $ESCAPE_ROOM_CACHE_DIR when set (empty turns the cache off), else
// $XDG_CACHE_HOME/escape-room/rasters, else ~/.cache/escape-room/rasters; empty when there is
// no home to put it in.
std::string rasterCacheFolder();

// The most the cache's files take; past it the oldest go until they take three quarters.
inline constexpr std::uintmax_t kRasterCacheBudget = 96u << 20;

// The file that holds the raster of `svg` at `width` x `height` in `folder`.
std::string rasterCachePath(const std::string& folder, const std::string& svg, int width, int height);

// rasteriseSvg() through the cache in `folder` (none when empty): the kept raster when a sound
// one is there, else a new one, which is then kept.
Surface cachedRasterise(const std::string& folder, const std::string& svg, int width, int height);

}  // namespace sdl
