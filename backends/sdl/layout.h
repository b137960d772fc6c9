// Where the design canvas sits in a window of any size: scaled to fit whole, centred, with
// bars on the two sides that are left over (letterbox or pillarbox).
#pragma once

#include <algorithm>

#include "platform/types.h"

namespace sdl {

using engine::kCanvasHeight;
using engine::kCanvasWidth;

struct Letterbox {
    float scale = 0.0f;  // window pixels per canvas pixel; 0 for a window with no area
    float x = 0.0f;      // top-left corner of the canvas in the window
    float y = 0.0f;

    static Letterbox fit(int width, int height) {
        Letterbox l;
        if (width <= 0 || height <= 0) return l;
        l.scale = std::min(static_cast<float>(width) / kCanvasWidth,
                           static_cast<float>(height) / kCanvasHeight);
        l.x = (width - kCanvasWidth * l.scale) * 0.5f;
        l.y = (height - kCanvasHeight * l.scale) * 0.5f;
        return l;
    }

    bool empty() const { return scale <= 0.0f; }
    float width() const { return kCanvasWidth * scale; }
    float height() const { return kCanvasHeight * scale; }

    engine::Vec2 toWindow(engine::Vec2 canvas) const {
        return {x + canvas.x * scale, y + canvas.y * scale};
    }
    // A point on a bar maps outside the canvas; the engine finds nothing there.
    engine::Vec2 toCanvas(engine::Vec2 window) const {
        if (empty()) return {};
        return {(window.x - x) / scale, (window.y - y) / scale};
    }

    // The side, in canvas pixels, of a square that spans `finger` window units (a phone's 48
    // CSS pixels) at this scale, and never less than `least`: a small window needs a larger
    // square of the canvas for the same fingertip. `least` for a window with no area.
    float touchSquare(float finger, float least) const {
        if (empty()) return least;
        return std::max(least, finger / scale);
    }
};

}  // namespace sdl
