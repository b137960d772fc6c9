// JSON text from outside (scene files, settings) parsed by one set of rules: nested no deeper
// than kMaxJsonDepth (platform/json_depth.h), and no key twice in one object. A parser keeps
// only the last of two equal keys, so a second "objects" would silently drop the first list:
// the text is refused instead, naming the key and where it is.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The parsed value, or nothing with `error` set to a reason without the file's name ("not
// valid JSON: ...", "nested deeper than 64 levels (at byte 12)", "duplicate key 'pos' in
// /objects/3").
std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& error);

}  // namespace engine
