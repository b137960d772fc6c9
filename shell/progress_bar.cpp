// A bar that fills from its left edge.
#include "shell/progress_bar.h"

#include <algorithm>

#include "platform/scene.h"

namespace shell {

void showFill(engine::SceneObject* fill, float fraction) {
    if (!fill) return;
    // NaN (a load that reports nothing yet) shows as empty rather than poisoning the transform.
    const float t = fraction > 0.0f ? std::min(fraction, 1.0f) : 0.0f;
    const engine::Vec2 scale = fill->localScale();
    fill->setLocalScale({t, scale.y});
    const engine::Vec2 at = fill->localPosition();
    fill->setLocalPosition({-(1.0f - t) * fill->size().x / 2.0f, at.y});
}

float shownFill(const engine::SceneObject* fill) { return fill ? fill->localScale().x : 0.0f; }

}  // namespace shell
