// Reading a whole input file with a bound. Scenes, settings, scripts, sprites, fonts and sounds come
// from outside the program (a content author, a corrupted download, a mistyped path such as
// /dev/zero or a FIFO), so a file is read only when it is a regular file no larger than the
// limit its caller gives; otherwise the read fails with a message that says why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Limits of the inputs that are read whole. Every shipped file is far below them.
inline constexpr std::uintmax_t kMaxSceneBytes = 8u << 20;     // scene files
inline constexpr std::uintmax_t kMaxScriptBytes = 4u << 20;    // walkthrough scripts
inline constexpr std::uintmax_t kMaxSettingsBytes = 1u << 20;  // settings
inline constexpr std::uintmax_t kMaxSpriteBytes = 8u << 20;    // one SVG
inline constexpr std::uintmax_t kMaxFontBytes = 32u << 20;     // one font
inline constexpr std::uintmax_t kMaxSoundBytes = 16u << 20;    // one sound (WAV or Ogg)

// Whether a link in the path's last place is followed. A folder of the program's own (the raster
// cache) refuses one: what it reads stays inside the folder.
enum class Links : unsigned char { Follow, Refuse };

// The file's bytes, or nothing with `error` set to a reason without the path ("cannot open
// the file", "not a regular file", "larger than 8 MiB"); callers add the path as their own
// messages do.
std::optional<std::string> readBoundedFile(const std::string& path, std::uintmax_t max_bytes,
                                           std::string& error, Links links = Links::Follow);

}  // namespace engine
