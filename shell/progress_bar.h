// A bar that fills from its left edge: the logo screen's wait for Play and the loading
// screen's load both show how far they have come on one.
#pragma once

namespace engine {
class SceneObject;
}

namespace shell {

// Shows `fraction` (clamped to 0..1) of `fill`, an image laid over its whole bar (centred on
// it, at full width when the scene starts): it is scaled across and slid left so that its
// left edge stays put. An empty handle does nothing.
void showFill(engine::SceneObject* fill, float fraction);

// The fraction `fill` shows, as showFill left it: its scale across.
float shownFill(const engine::SceneObject* fill);

}  // namespace shell
