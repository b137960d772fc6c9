// Parsing JSON text from outside; see json_text.h.
#include "platform/json_text.h"

#include <set>
#include <vector>

#include "platform/json_depth.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Where the parser is: one level per open object or array, with the keys seen so far in an
// object and the index reached in an array, so that a duplicate can be named by its path.
struct Level {
    bool object = false;
    std::set<std::string, std::less<>> keys;  // an object from outside may hold any number
    std::string key;                          // the object's current key
    long index = -1;                          // the array's current element
};

std::string pathOf(const std::vector<Level>& levels) {
    std::string path;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const Level& l = levels[i];
        path += "/" + (l.object ? l.key : std::to_string(l.index));
    }
    return path.empty() ? "at the top level" : "in " + path;
}

// Builds the value as the parser's own reader does, watching the keys on the way. A SAX reader
// of our own rather than the parser's callback: the callback's reader looks over the whole of
// an array again at the end of each object in it, which costs the square of a long list.
class Reader {
public:
    explicit Reader(json& root) : _dom(root) {}

    bool null() { return element() && _dom.null(); }
    bool boolean(bool v) { return element() && _dom.boolean(v); }
    bool number_integer(json::number_integer_t v) { return element() && _dom.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return element() && _dom.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return element() && _dom.number_float(v, s); }
    bool string(json::string_t& v) { return element() && _dom.string(v); }
    bool binary(json::binary_t& v) { return element() && _dom.binary(v); }
    bool start_object(std::size_t n) {
        element();
        _levels.push_back({true, {}, {}, -1});
        return _dom.start_object(n);
    }
    bool key(json::string_t& k) {
        Level& level = _levels.back();
        if (!level.keys.insert(k).second) {
            duplicate = "duplicate key '" + k + "' " + pathOf(_levels);
            return false;  // the parse stops here
        }
        level.key = k;
        return _dom.key(k);
    }
    bool end_object() {
        _levels.pop_back();
        return _dom.end_object();
    }
    bool start_array(std::size_t n) {
        element();
        _levels.push_back({false, {}, {}, -1});
        return _dom.start_array(n);
    }
    bool end_array() {
        _levels.pop_back();
        return _dom.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        return _dom.parse_error(at, token, e);  // throws, as the parser's own reader does
    }

    std::string duplicate;

private:
    // A value inside an array moves that array on by one element.
    bool element() {
        if (!_levels.empty() && !_levels.back().object) ++_levels.back().index;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> _dom;
    std::vector<Level> _levels;
};

}  // namespace

std::optional<json> parseJsonText(std::string_view text, std::string& error) {
    if (auto at = jsonTooDeep(text, kMaxJsonDepth)) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (at byte " + std::to_string(*at) + ")";
        return std::nullopt;
    }
    json root;
    Reader reader(root);
    try {
        json::sax_parse(text, &reader);
    } catch (const json::exception& e) {
        // Syntax errors, and numbers too large for a double (out_of_range).
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!reader.duplicate.empty()) {
        error = reader.duplicate;
        return std::nullopt;
    }
    return root;
}

}  // namespace engine
