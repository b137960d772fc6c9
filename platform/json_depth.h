// How deeply JSON read from outside may nest. Scene files and settings come from a content
// author or a download, and a value nested tens of thousands deep would make every recursive
// step over it (copying, printing a fault) overflow the stack. The text is measured before it
// is parsed, in one pass that costs far less than the parse.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// The shipped scenes nest about a dozen levels (a clip's track's key's point is the deepest).
inline constexpr int kMaxJsonDepth = 64;

// The byte offset of the first '[' or '{' that opens a level deeper than `limit`, or nothing
// when the text stays within it. Brackets inside strings do not count; the text need not be
// valid JSON (the parser reports what else is wrong).
std::optional<std::size_t> jsonTooDeep(std::string_view text, int limit);

}  // namespace engine
