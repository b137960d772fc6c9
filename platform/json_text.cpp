// Parsing JSON text from outside; see json_text.h.
#include "platform/json_text.h"

#include <algorithm>
#include <vector>

#include "platform/json_depth.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Where the parser is: one level per open object or array, with the keys seen so far in an
// object and the index reached in an array, so that a duplicate can be named by its path.
struct Level {
    bool object = false;
    std::vector<std::string> keys;  // few per object: a scan beats a set
    long index = -1;                // the array's current element
};

std::string pathOf(const std::vector<Level>& levels) {
    std::string path;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const Level& l = levels[i];
        path += "/" + (l.object ? l.keys.back() : std::to_string(l.index));
    }
    return path.empty() ? "at the top level" : "in " + path;
}

}  // namespace

std::optional<json> parseJsonText(std::string_view text, std::string& error) {
    if (auto at = jsonTooDeep(text, kMaxJsonDepth)) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (at byte " + std::to_string(*at) + ")";
        return std::nullopt;
    }
    std::vector<Level> levels;
    std::string duplicate;
    // A value inside an array moves that array on by one element.
    const auto element = [&] {
        if (!levels.empty() && !levels.back().object) ++levels.back().index;
    };
    const json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                element();
                levels.push_back({event == json::parse_event_t::object_start, {}, -1});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!levels.empty()) levels.pop_back();
                break;
            case json::parse_event_t::key:
                if (!levels.empty()) {
                    std::vector<std::string>& keys = levels.back().keys;
                    std::string key = parsed.get<std::string>();
                    if (duplicate.empty() && std::find(keys.begin(), keys.end(), key) != keys.end())
                        duplicate = "duplicate key '" + key + "' " + pathOf(levels);
                    keys.push_back(std::move(key));
                }
                break;
            case json::parse_event_t::value: element(); break;
        }
        return true;
    };
    json root;
    try {
        root = json::parse(text, watch);
    } catch (const json::exception& e) {
        // Syntax errors, and numbers too large for a double (out_of_range).
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!duplicate.empty()) {
        error = duplicate;
        return std::nullopt;
    }
    return root;
}

}  // namespace engine
