// Reading and rewriting SVG text; see svg_text.h.
#include "backends/sdl/svg_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/types.h"

namespace sdl::svg {

namespace {

// The cast is needed because std::isspace is undefined for negative values, which UTF-8 bytes
// become where char is signed.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The number at the front of `text` after white space (and a '+'); `text` moves past it.
std::optional<double> number(std::string_view& text) {
    std::size_t at = 0;
    while (at < text.size() && isSpace(text[at])) ++at;
    // std::from_chars takes a leading '-' but not a '+', so the sign is stepped over here.
    if (at < text.size() && text[at] == '+') ++at;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), v);
    // On failure `text` has not moved, so only a parsed number consumes input.
    if (ec != std::errc()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return v;
}

// What follows `name=` and its opening quote in the tag, empty when the attribute is absent.
std::string_view valueOf(std::string_view tag, std::string_view name) {
    for (auto at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const std::size_t eq = at + name.size();
        if (at == 0 || !isSpace(tag[at - 1]) || eq >= tag.size() || tag[eq] != '=') continue;
        // The view runs to the end of the tag, not to the closing quote: callers read numbers from
        // its front, and parsing stops at the quote by itself.
        std::string_view value = tag.substr(eq + 1);
        if (!value.empty() && (value.front() == '"' || value.front() == '\'')) value.remove_prefix(1);
        return value;
    }
    return {};
}

}  // namespace

std::optional<Root> root(std::string_view svg) {
    const auto open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const auto close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    Root r;
    r.tag = svg.substr(open, close - open);
    // Searching from the back keeps nested <svg> elements whole inside the content; an end tag
    // found before the root's '>' leaves the content empty.
    const auto end = svg.rfind("</svg>");
    if (end != std::string_view::npos && end > close) r.content = svg.substr(close + 1, end - close - 1);
    return r;
}

double attribute(const Root& root, std::string_view name) {
    std::string_view value = valueOf(root.tag, name);
    return number(value).value_or(0.0);
}

std::optional<ViewBox> viewBox(const Root& root) {
    std::string_view value = valueOf(root.tag, "viewBox");
    double v[4] = {};
    // Commas and white space both separate, so "0,0 100 50" and "0 0 100 50" give the same box.
    for (double& x : v) {
        while (!value.empty() && (value.front() == ',' || isSpace(value.front()))) value.remove_prefix(1);
        const auto n = number(value);
        if (!n) return std::nullopt;
        x = *n;
    }
    return ViewBox{v[0], v[1], v[2], v[3]};
}

Size declaredSize(const Root& root) {
    Size s{attribute(root, "width"), attribute(root, "height")};
    if (s.width > 0.0 && s.height > 0.0) return s;
    if (const auto box = viewBox(root)) return {box->w, box->h};
    return s;
}

Turned turned(const Root& root, Size design, int width, int height, double angle, bool mirror) {
    ViewBox box{0.0, 0.0, design.width, design.height};
    // A view box without a positive area would break the divisions by its sides below, so the
    // design size stands in.
    if (const auto v = viewBox(root); v && v->w > 0.0 && v->h > 0.0) box = *v;
    const double rad = angle * engine::kPi / 180.0;
    const double cs = std::abs(std::cos(rad)), sn = std::abs(std::sin(rad));
    Turned t;
    // Without the small allowance, rounding error adds a pixel: 100x50 turned by 90 degrees comes
    // to just over 50 wide, which would round up to 51.
    t.width = std::max(1, static_cast<int>(std::ceil(width * cs + height * sn - 1e-3)));
    t.height = std::max(1, static_cast<int>(std::ceil(width * sn + height * cs - 1e-3)));
    char head[512];
    // The transforms apply from right to left: the box's centre goes to the origin, is scaled (and
    // mirrored), turned, then moved to the middle of the output. Scaling before turning keeps the
    // mirror on the picture's own x axis.
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">"
                  "<g transform=\"translate(%.4f %.4f) rotate(%.4f) scale(%.6f %.6f) translate(%.4f %.4f)\">",
                  t.width, t.height, t.width, t.height, t.width * 0.5, t.height * 0.5, angle,
                  (mirror ? -1.0 : 1.0) * width / box.w, height / box.h, -(box.x + box.w * 0.5),
                  -(box.y + box.h * 0.5));
    t.text.reserve(sizeof head + root.content.size() + 16);
    t.text = head;
    t.text.append(root.content);
    t.text += "</g></svg>";
    return t;
}

std::string strip(const Root& root, const ViewBox& box, int width, int height, int row0, int row1) {
    // Pixels per view box unit: with height 200 and a box 100 high, rows 50 to 100 become a view
    // box starting 25 units down and 25 high.
    const double ky = height / box.h;
    char head[320];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                  "viewBox=\"%.5f %.5f %.5f %.5f\" preserveAspectRatio=\"none\">",
                  width, row1 - row0, box.x, box.y + row0 / ky, box.w, (row1 - row0) / ky);
    std::string text;
    text.reserve(sizeof head + root.content.size() + 8);
    text = head;
    text.append(root.content);
    text += "</svg>";
    return text;
}

}  // namespace sdl::svg
