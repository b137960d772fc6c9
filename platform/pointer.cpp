// Pointer dispatch.
#include "platform/pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene.h"
#include "platform/widgets.h"

namespace engine {

namespace {

bool isRaycastTarget(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
            if (g->raycast) return true;
        } else if (dynamic_cast<const ButtonWidget*>(c.get()) ||
                   dynamic_cast<const SliderWidget*>(c.get()) ||
                   dynamic_cast<const EventTrigger*>(c.get())) {
            return true;
        }
    }
    return false;
}

template <class Pred>
SceneObject* upwards(SceneObject* from, Pred pred) {
    for (SceneObject* o = from; o; o = o->parent())
        if (pred(*o)) return o;
    return nullptr;
}

bool handlesDrag(const SceneObject& o) {
    if (o.get<SliderWidget>()) return true;
    const auto* t = o.get<EventTrigger>();
    return t && (!t->drag.empty() || !t->drop.empty());
}

bool handlesClick(const SceneObject& o) {
    if (o.get<ButtonWidget>()) return true;
    const auto* t = o.get<EventTrigger>();
    return t && !t->tap.empty();
}

void fireClick(SceneObject& o) {
    // A button that is not interactable still takes the click, and does nothing with it.
    if (auto* b = o.get<ButtonWidget>(); b && b->interactable) runBindings(b->click);
    if (auto* t = o.get<EventTrigger>()) runBindings(t->tap);
}

}  // namespace

bool PointerDispatch::actsOnPress(const SceneObject& o) { return handlesClick(o) || handlesDrag(o); }

void PointerDispatch::clickAt(Scene& scene, Vec2 p) const {
    if (SceneObject* o = upwards(hitHere(scene, p), handlesClick)) fireClick(*o);
}

SceneObject* PointerDispatch::hit(Scene& scene, Vec2 p, float min_target) {
    const float half = min_target * 0.5f;
    SceneObject* nearest = nullptr;  // the nearest centre whose touch square holds `p`, so far
    float nearest_d = 0.0f;
    const auto& order = scene.ordered();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        if (!o->activeInHierarchy() || !isRaycastTarget(*o)) continue;
        if (o->contains(p)) {
            // What the finger is on covers what lies beneath; it takes the press itself when
            // it acts on one (a button's picture counts as the button).
            if (!nearest || upwards(o, actsOnPress)) return o;
            return nearest;
        }
        if (!actsOnPress(*o)) continue;
        const Vec2 c = o->position();
        if (std::abs(p.x - c.x) > half || std::abs(p.y - c.y) > half) continue;
        // Strictly nearer: of equals, the topmost, met first, keeps it.
        const float d = distance(p, c);
        if (!nearest || d < nearest_d) {
            nearest = o;
            nearest_d = d;
        }
    }
    return nearest;
}

void PointerDispatch::dispatch(Scene& scene, const PointerEvent& e) {
    using T = PointerEvent::Type;
    if (e.type == T::Leave) {
        _present = false;
        updateHover(scene);
        return;
    }
    _pos = e.pos;
    _present = true;
    switch (e.type) {
        case T::Down: {
            if (_pressed) break;
            _pressed = true;
            _dragging = false;
            _press_pos = e.pos;
            _press_hit = hitHere(scene, e.pos);
            _drag_target = upwards(_press_hit, handlesDrag);
            _look.press(upwards(_press_hit, handlesClick));
            if (_drag_target) _drag_origin = _drag_target->position();
            for (SceneObject* o = _press_hit; o; o = o->parent())
                if (auto* t = o->get<EventTrigger>()) runBindings(t->down);
            // A slider follows the press at once, as a finger on a real slider would.
            if (_drag_target)
                if (auto* s = _drag_target->get<SliderWidget>();
                    s && _drag_target->activeInHierarchy())
                    s->setFromPointer(e.pos);
            break;
        }
        case T::Move:
            if (_pressed && _drag_target && _drag_target->activeInHierarchy()) {
                if (!_dragging && distance(e.pos, _press_pos) >= kDragThreshold) _dragging = true;
                if (_dragging) {
                    _look.release();
                    SceneObject* target = _drag_target;
                    if (auto* s = target->get<SliderWidget>()) s->setFromPointer(e.pos);
                    // The slider's `changed` may have ended the gesture (the exit warning
                    // opening cancels it) or destroyed what it moved.
                    if (_drag_target == target)
                        if (auto* t = target->get<EventTrigger>()) runBindings(t->drag);
                }
            } else if (_pressed && !_dragging && distance(e.pos, _press_pos) >= kDragThreshold) {
                _dragging = true;  // moved too far to be a click
                _look.release();
            }
            break;
        case T::Up: {
            if (!_pressed) break;
            _pressed = false;
            // Before the click and its hit test: the button's own size and what the click
            // sets on it count, not the look.
            _look.release();
            if (!_dragging && distance(e.pos, _press_pos) >= kDragThreshold) _dragging = true;
            if (_dragging) {
                if (_drag_target)
                    if (auto* t = _drag_target->get<EventTrigger>()) runBindings(t->drop);
            } else {
                SceneObject* pressed_on = upwards(_press_hit, handlesClick);
                SceneObject* released_on = upwards(hitHere(scene, e.pos), handlesClick);
                if (pressed_on && pressed_on == released_on && pressed_on->activeInHierarchy())
                    fireClick(*pressed_on);
            }
            _dragging = false;
            _press_hit = nullptr;
            _drag_target = nullptr;
            break;
        }
        case T::Leave: break;
    }
}

void PointerDispatch::updateHover(Scene& scene) {
    std::vector<SceneObject*> now;
    if (_present)
        for (SceneObject* o = hitHere(scene, _pos); o; o = o->parent())
            if (auto* t = o->get<EventTrigger>();
                t && (!t->enter.empty() || !t->over.empty() || !t->exit.empty()))
                now.push_back(o);
    std::vector<SceneObject*> entered;
    for (SceneObject* o : now)
        if (std::find(_hovered.begin(), _hovered.end(), o) == _hovered.end()) entered.push_back(o);
    for (SceneObject* o : _hovered)
        if (std::find(now.begin(), now.end(), o) == now.end()) _leaving.push_back(o);
    _hovered = std::move(now);
    const unsigned gesture = _gesture;
    fireExits();
    for (SceneObject* o : entered)
        if (stillHovered(o, gesture))
            if (auto* t = o->get<EventTrigger>()) runBindings(t->enter);
}

bool PointerDispatch::stillHovered(const SceneObject* o, unsigned gesture) const {
    return _gesture == gesture && std::find(_hovered.begin(), _hovered.end(), o) != _hovered.end();
}

void PointerDispatch::fireExits() {
    // One at a time from the list itself: an exit that destroys another object still to hear
    // its own exit takes it off the list (objectDestroyed).
    while (!_leaving.empty()) {
        SceneObject* o = _leaving.front();
        _leaving.erase(_leaving.begin());
        if (auto* t = o->get<EventTrigger>()) runBindings(t->exit);
    }
}

void PointerDispatch::hover(Scene& scene) {
    if (!_present && _hovered.empty()) return;
    updateHover(scene);
    // A binding may end the gesture (something opening over the scene cancels it, and the
    // hovered objects get their exit) or destroy a hovered object: the list is walked as it
    // was, each object only while it is still hovered.
    const std::vector<SceneObject*> hovered = _hovered;
    const unsigned gesture = _gesture;
    for (SceneObject* o : hovered)
        if (stillHovered(o, gesture))
            if (auto* t = o->get<EventTrigger>()) runBindings(t->over);
}

void PointerDispatch::cancel() {
    const bool was_dragging = _pressed && _dragging;
    SceneObject* dragged = _drag_target;
    const Vec2 origin = _drag_origin;
    std::vector<SceneObject*> hovered = std::move(_hovered);
    std::vector<SceneObject*> leaving = std::move(_leaving);
    _look.release();
    // Settled before any binding runs: a binding may call back into the pointer.
    reset();
    _present = false;
    leaving.insert(leaving.end(), hovered.begin(), hovered.end());
    _leaving = std::move(leaving);
    // Put back where the press found it first: a drop handler that uses what lands near a
    // target finds nothing there, and what was dragged goes home unused.
    if (was_dragging && dragged)
        if (auto* t = dragged->get<EventTrigger>(); t && !t->drop.empty()) {
            dragged->setPosition(origin);
            runBindings(t->drop);
        }
    fireExits();
}

void PointerDispatch::handOff(Scene& scene) {
    if (!_pressed) return;
    _look.release();
    _press_hit = hit(scene, _press_pos);
    _drag_target = upwards(_press_hit, handlesDrag);
    if (!_drag_target || !_drag_target->activeInHierarchy()) return;
    _drag_origin = _drag_target->position();
    if (auto* s = _drag_target->get<SliderWidget>()) s->setFromPointer(_pos);
    if (auto* t = _drag_target->get<EventTrigger>()) runBindings(t->drag);
}

void PointerDispatch::objectDestroyed(const SceneObject& o) {
    if (_press_hit == &o) _press_hit = nullptr;
    if (_drag_target == &o) _drag_target = nullptr;
    _look.forget(o);
    std::erase(_hovered, &o);
    std::erase(_leaving, &o);
}

void PointerDispatch::reset() {
    ++_gesture;
    _pressed = _dragging = false;
    _press_hit = _drag_target = nullptr;
    _hovered.clear();
    _leaving.clear();
    _look.forget();
}

}  // namespace engine
