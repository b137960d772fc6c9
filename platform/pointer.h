// Pointer dispatch: the topmost active raycast target under the pointer receives it. A press
// that moves less than the drag threshold before release is a click (buttons) or a tap
// (event triggers); beyond it, drag events follow the pointer and the end-of-drag event fires
// at release. Mouse and touch give the same events. Enter, over and exit follow the pointer
// through the hit object and its ancestors.
//
// An object that acts on a press (a button, a slider, a trigger with a tap, drag or drop)
// takes presses over its rectangle and, whatever the size of its picture, over its touch
// square: minTarget() design pixels centred on it, since a fingertip covers more than a small
// icon. Objects that only block (a raycast image) or only watch (enter, over, exit, down) keep
// their rectangle. The touch square is an aid and never takes a press from what the finger
// is on, so one hit rule holds, topmost first:
//   - the topmost object whose own rectangle holds the press covers everything beneath it;
//   - if it, or an object it belongs to, acts on a press, it takes the press: an object's own
//     rectangle always wins over another's touch square;
//   - otherwise (a blocker, or nothing) the press goes to the object, above it, whose touch
//     square holds the press and whose centre is nearest; the topmost of equals.
// The square's side is a setting of the display (a phone asks for a larger one in design
// pixels than a desktop window does), kMinTarget until one is set.
//
// The dispatch remembers objects from one frame to the next (the pressed object, the drag
// target, the hovered objects), so it listens for their destruction: an object destroyed
// under the pointer is forgotten at once. It gets no exit, a press on it clicks nothing and a
// drag of it ends with no drop; the gesture itself goes on to its release.
//
// A button pressed shows it (platform/press_look.h) while the release can still click it.
#pragma once

#include <vector>

#include "platform/press_look.h"
#include "platform/scene.h"
#include "platform/types.h"

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up, Leave } type;
    Vec2 pos;
};

class PointerDispatch final : public DestroyListener {
public:
    static constexpr float kDragThreshold = 10.0f;  // design pixels
    static constexpr float kMinTarget = 100.0f;     // design pixels, the side of the square

    // The touch square's side in design pixels; kMinTarget until set. A side no larger than
    // nothing gives no square at all (the rectangles alone).
    void setMinTarget(float side) { _min_target = side > 0.0f ? side : 0.0f; }
    float minTarget() const { return _min_target; }

    void dispatch(Scene& scene, const PointerEvent& e);
    // Once per frame: the over events of the objects the pointer is over.
    void hover(Scene& scene);
    // Ends the gesture in progress as if the pointer had left the scene, for when something
    // opens over the scene and takes the pointer from it: a drag ends with its end-of-drag
    // event where it began (the dragged object is put back where the press found it, so what
    // follows the pointer is put down and a handler that uses what lands near a target finds
    // nothing there), a press not yet a drag clicks nothing, and the hovered objects get their
    // exit. The release that follows is ignored; the next pointer event over the scene starts
    // afresh.
    void cancel();
    // Hands the gesture in progress to what lies under the press now, for a catcher that took
    // the press and, as it turns into a drag, steps aside (tap to use's cover): the drag goes
    // on as if the press had landed there, and what takes it follows the pointer at once.
    void handOff(Scene& scene);
    // Forgets everything without any event: the scene it referred to is going away.
    void reset();
    void objectDestroyed(const SceneObject& o) override;

    Vec2 position() const { return _pos; }
    bool pressed() const { return _pressed; }
    bool dragging() const { return _dragging; }
    // The button showing its pressed look, or null.
    const SceneObject* pressedButton() const { return _look.pressed(); }

    // The active raycast target that a press at `p` lands on by the hit rule above, with a
    // touch square of side `min_target`, or null.
    static SceneObject* hit(Scene& scene, Vec2 p, float min_target = kMinTarget);
    SceneObject* hitHere(Scene& scene, Vec2 p) const { return hit(scene, p, _min_target); }
    // True when `o` acts on a press: a click, a tap, a drag or a slider.
    static bool actsOnPress(const SceneObject& o);
    // Clicks what a press released at `p` would click now: for a catcher that took a tap it
    // had no use for and, having stepped aside, hands it on to what lies beneath.
    void clickAt(Scene& scene, Vec2 p) const;

private:
    void updateHover(Scene& scene);
    // Runs the exits of the objects in `_leaving`, taking each off it first.
    void fireExits();
    // `o` is hovered still, and the gesture of `gesture` has not been cancelled or reset since.
    bool stillHovered(const SceneObject* o, unsigned gesture) const;

    float _min_target = kMinTarget;
    Vec2 _pos;
    bool _present = false;  // a mouse is over the window (touch has no hover)
    bool _pressed = false;
    bool _dragging = false;
    Vec2 _press_pos;
    Vec2 _drag_origin;  // the drag target's world position at the press
    SceneObject* _press_hit = nullptr;
    SceneObject* _drag_target = nullptr;
    std::vector<SceneObject*> _hovered;
    std::vector<SceneObject*> _leaving;  // hovered objects whose exit has yet to run
    unsigned _gesture = 0;  // counts resets: a walk begun before one stops
    PressLook _look;
};

}  // namespace engine
