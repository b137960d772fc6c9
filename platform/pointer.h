// Pointer dispatch: the topmost active raycast target under the pointer receives it. A press
// that moves less than the drag threshold before release is a click (buttons) or a tap
// (event triggers); beyond it, drag events follow the pointer and the end-of-drag event fires
// at release. Mouse and touch give the same events. Enter, over and exit follow the pointer
// through the hit object and its ancestors.
#pragma once

#include <vector>

#include "platform/types.h"

namespace engine {

class Scene;
class SceneObject;

struct PointerEvent {
    enum class Type { Down, Move, Up, Leave } type;
    Vec2 pos;
};

class PointerDispatch {
public:
    static constexpr float kDragThreshold = 10.0f;  // design pixels

    void dispatch(Scene& scene, const PointerEvent& e);
    // Once per frame: the over events of the objects the pointer is over.
    void hover(Scene& scene);
    void reset();

    Vec2 position() const { return _pos; }
    bool pressed() const { return _pressed; }
    bool dragging() const { return _dragging; }

    // The topmost active raycast target under `p`, or null.
    static SceneObject* hit(Scene& scene, Vec2 p);

private:
    void updateHover(Scene& scene);

    Vec2 _pos;
    bool _present = false;  // a mouse is over the window (touch has no hover)
    bool _pressed = false;
    bool _dragging = false;
    Vec2 _press_pos;
    SceneObject* _press_hit = nullptr;
    SceneObject* _drag_target = nullptr;
    std::vector<SceneObject*> _hovered;
};

}  // namespace engine
