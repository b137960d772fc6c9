// The text of an SVG file as the sprite store reads and rewrites it: the root tag's declared
// size and view box, the picture inside the root, and that picture as a new SVG turned about
// its centre or cut to a strip of rows. Text work only: nothing here rasterises.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdl::svg {

struct ViewBox {
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
};

// The root <svg ...> element of a file's text. The views point into that text.
struct Root {
    std::string_view tag;      // from "<svg" up to its closing '>', which is not included
    std::string_view content;  // between that '>' and the last "</svg>"; empty without one
};

// The root element; nothing when the text has no "<svg" tag closed by '>'.
std::optional<Root> root(std::string_view svg);

// The number an attribute of the root tag starts with ("100" of width="100px"); 0 when the
// attribute is absent or not a number. The name must follow white space, so that
// "stroke-width" is not taken for "width".
double attribute(const Root& root, std::string_view name);

// The root's viewBox when it holds four numbers, whatever their signs.
std::optional<ViewBox> viewBox(const Root& root);

// The size the file declares, in its own pixels: its width and height, or when either is
// missing (or not above 0) its view box's. Zero when it declares neither. Not checked for
// range: a file may declare anything, so its caller decides what is too large.
struct Size {
    double width = 0.0, height = 0.0;
};
Size declaredSize(const Root& root);

// The picture of `root` (declared `design` size) drawn into a `width` x `height` rectangle,
// mirrored in x when `mirror`, then turned by `angle` degrees about the rectangle's centre, as
// a new SVG whose size is the turned rectangle's bounding box.
struct Turned {
    std::string text;
    int width = 0;
    int height = 0;
};
Turned turned(const Root& root, Size design, int width, int height, double angle, bool mirror);

// Rows [row0, row1) of the picture rasterised at `width` x `height`, as an SVG of their own:
// the same shapes under a view box cut to those rows. `box` is the root's view box, `w` and `h`
// above 0.
std::string strip(const Root& root, const ViewBox& box, int width, int height, int row0, int row1);

}  // namespace sdl::svg
