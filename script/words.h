// The words of a walkthrough line and the values they hold (numbers, yes/no, x,y), the fault
// a malformed line raises, and the quoting of texts in messages: what the checks, the field
// comparisons and the runner all read lines with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"
#include "script/script.h"

namespace script::detail {

// Raised for a malformed line or an unknown target (status 2).
struct Malformed {
    std::string message;
};

std::string quote(const std::string& s);
std::string fmt(float v);
bool isSpace(char c);
// "FILE:LINE: message".
std::string at(const std::string& file, int line, const std::string& message);

// Calls `line(number, text)` for every line, a trailing carriage return removed.
template <class F>
void forEachLine(std::string_view text, F&& line) {
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(start, end - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        line(++number, l);
        start = end + 1;
    }
}

// Splits a line into words and double-quoted texts (with \" and \\ as escapes). A word that
// starts with # outside a text starts a comment, which runs to the end of the line and may hold
// anything, quotes included: it is never read as words.
std::vector<Word> tokenize(std::string_view line);

// A finite number written in full ("nan", "inf" and numbers beyond a double are not).
std::optional<double> number(std::string_view s);
std::optional<double> numberIn(std::string_view s, double lo, double hi);
bool isWhole(double v);
std::optional<bool> yesNo(const std::string& s);
// x,y in design pixels, each within kMaxReal so that it converts to a float.
std::optional<engine::Vec2> pointOf(std::string_view s);

}  // namespace script::detail
