// The words of a line and the values they hold.
#include "script/words.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace script::detail {

using engine::Vec2;

std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string fmt(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Splits a line into words and double-quoted texts (with \" and \\ as escapes). A word that
// starts with # outside a text starts a comment, which runs to the end of the line and may hold
// anything, quotes included: it is never read as words.
std::vector<Word> tokenize(std::string_view line) {
    std::vector<Word> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Word t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '\\') {
                    if (i >= line.size()) break;
                    const char e = line[i++];
                    if (e != '"' && e != '\\') throw Malformed{"unknown escape \\" + std::string(1, e)};
                    t.text += e;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    t.text += c;
                }
            }
            if (!closed) throw Malformed{"unterminated text"};
            if (i < line.size() && !isSpace(line[i])) throw Malformed{"text must be followed by a space"};
        } else {
            while (i < line.size() && !isSpace(line[i])) t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return out;
}

// A finite number written in full ("nan", "inf" and numbers beyond a double are not).
std::optional<double> number(std::string_view s) {
    double v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> numberIn(std::string_view s, double lo, double hi) {
    const auto v = number(s);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

bool isWhole(double v) { return v == std::floor(v); }

std::optional<bool> yesNo(const std::string& s) {
    if (s == "yes" || s == "true") return true;
    if (s == "no" || s == "false") return false;
    return std::nullopt;
}

// x,y in design pixels, each within kMaxReal so that it converts to a float.
std::optional<Vec2> pointOf(std::string_view s) {
    const auto comma = s.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = numberIn(s.substr(0, comma), -kMaxReal, kMaxReal);
    const auto y = numberIn(s.substr(comma + 1), -kMaxReal, kMaxReal);
    if (!x || !y) return std::nullopt;
    return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

std::string at(const std::string& file, int line, const std::string& message) {
    return file + ":" + std::to_string(line) + ": " + message;
}


}  // namespace script::detail
