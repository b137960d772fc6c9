// The scene tree.
#include "platform/scene.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace engine {

// Keeps a tree of objects whose placement and active state come down from parent to child, with
// the lists and tables the scene derives from it. The scene owns the objects; parents, children
// and roots are plain pointers to them. Changes to the structure only mark the order as dirty, and
// the lists of objects, components and animation players are rebuilt together at the next request.
// Destroying a subtree tells the listeners and drops the scene's records object by object, then
// frees them all in one pass. Copies whose time is up go the same way.
SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

void SceneObject::setActive(bool active) {
    if (_active == active) return;
    _active = active;
    refreshHierarchy();
    if (active) _scene->markActivated();
}

void SceneObject::refreshHierarchy() {
    // Down the subtree without recursion, stopping wherever an object's state does not change.
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // An object comes off the stack before its children go on, so the parent's flag read here
        // is already up to date. If a parent is switched off over a child that was off itself, the
        // child's state stays false and what lies beneath it is skipped.
        const bool now = o->_active && (!o->_parent || o->_parent->_active_in_hierarchy);
        if (now == o->_active_in_hierarchy) continue;
        o->_active_in_hierarchy = now;
        stack.insert(stack.end(), o->_children.begin(), o->_children.end());
    }
}

// Leaves _parent as it was: the caller either sets a new one or is destroying the object.
void SceneObject::detach() {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void SceneObject::setParent(SceneObject* parent) {
    if (parent == _parent) return;
    for (SceneObject* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    // Taken before the links change, since it is worked out through the old parent. Under an
    // unrotated new parent at (100, 0) with scale 2, an object at world (140, 0) with world scale
    // 1 gets local position (20, 0) and local scale 0.5.
    const Affine world = worldTransform();
    detach();
    _parent = parent;
    (parent ? parent->_children : _scene->_roots).push_back(this);
    const Affine local = parent ? parent->worldTransform().inverse() * world : world;
    _local_position = {local.tx, local.ty};
    _local_rotation = local.rotationDeg();
    _local_scale = local.scale();
    refreshHierarchy();
    _scene->markStructureChanged();
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < _children.size() ? _children[index] : nullptr;
}

void SceneObject::setAsFirstSibling() {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end() || it == list.begin()) return;
    // Moves only this object and keeps the others in order: for c, the list a b c becomes c a b,
    // so c is now drawn first, beneath its siblings.
    std::rotate(list.begin(), it, it + 1);
    _scene->markStructureChanged();
}

void SceneObject::setLocalPosition(Vec2 p) { _local_position = p; }
void SceneObject::setLocalRotation(float degrees) { _local_rotation = degrees; }
void SceneObject::setLocalScale(Vec2 s) { _local_scale = s; }

Affine SceneObject::worldTransform() const {
    // Root first, then down to this object: the same products as parent-world times local,
    // without recursion over a deep chain.
    constexpr std::size_t kNear = 32;
    const SceneObject* chain[kNear];
    std::vector<const SceneObject*> deeper;
    std::size_t depth = 0;
    for (const SceneObject* o = this; o; o = o->_parent) {
        // The 32 nearest levels need no allocation and only a longer chain uses the vector: at
        // depth 34 the two topmost ancestors are deeper[0] and deeper[1].
        if (depth < kNear) chain[depth] = o;
        else deeper.push_back(o);
        ++depth;
    }
    auto at = [&](std::size_t i) { return i < kNear ? chain[i] : deeper[i - kNear]; };
    auto local = [](const SceneObject* o) {
        return Affine::trs(o->_local_position, o->_local_rotation, o->_local_scale);
    };
    Affine w = local(at(depth - 1));
    for (std::size_t i = depth - 1; i-- > 0;) w = w * local(at(i));
    return w;
}

Vec2 SceneObject::position() const {
    if (!_parent) return _local_position;
    return _parent->worldTransform().apply(_local_position);
}

void SceneObject::setPosition(Vec2 world) {
    _local_position = _parent ? _parent->worldTransform().inverse().apply(world) : world;
}

bool SceneObject::contains(Vec2 world) const {
    // Brings the point into the object's own axes, so rotation and scale are accounted for and the
    // size is compared unscaled. The edges count as inside: a width of 100 takes x from -50 to 50.
    const Vec2 p = worldTransform().inverse().apply(world);
    return std::abs(p.x) <= _size.x * 0.5f && std::abs(p.y) <= _size.y * 0.5f;
}

Component* SceneObject::component(std::string_view kind) const {
    for (const auto& c : _components)
        if (c->kind() == kind) return c.get();
    return nullptr;
}

Component* SceneObject::addComponent(std::unique_ptr<Component> c) {
    c->_object = this;
    _components.push_back(std::move(c));
    return _components.back().get();
}

Scene::Scene(std::string file) : _file(std::move(file)) {}

Scene::~Scene() {
    // Routines may hold pointers into the objects: end them first.
    _routines.clear();
    _deferred.clear();
}

SceneObject* Scene::create(std::string name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(*this, name);
    SceneObject* raw = o.get();
    _objects.push_back(std::move(o));
    _by_name.emplace(std::move(name), raw);
    raw->_parent = parent;
    (parent ? parent->_children : _roots).push_back(raw);
    raw->_active_in_hierarchy = raw->_active && (!parent || parent->_active_in_hierarchy);
    _order_dirty = true;
    return raw;
}

SceneObject* Scene::find(std::string_view name) const {
    auto it = _by_name.find(std::string(name));
    return it == _by_name.end() ? nullptr : it->second;
}

const std::vector<SceneObject*>& Scene::ordered() {
    if (_order_dirty) {
        _order.clear();
        _order.reserve(_objects.size());
        for (SceneObject* r : _roots) walkSubtree(r, [this](SceneObject* o) { _order.push_back(o); });
        _entries.clear();
        _animators.clear();
        for (SceneObject* o : _order) {
            if (o->_template) continue;
            for (const auto& c : o->_components) {
                _entries.push_back({o, c.get()});
                if (dynamic_cast<AnimationPlayer*>(c.get())) _animators.push_back({o, c.get()});
            }
        }
        _order_dirty = false;
    }
    return _order;
}

const std::vector<Scene::Entry>& Scene::entries() {
    ordered();
    return _entries;
}

const std::vector<Scene::Entry>& Scene::animators() {
    ordered();
    return _animators;
}

Component* Scene::single(std::string_view kind) const {
    Component* found = nullptr;
    for (const auto& o : _objects) {
        if (o->_template) continue;  // templates are not part of the running scene
        for (const auto& c : o->_components)
            if (c->kind() == kind) {
                if (found) return nullptr;
                found = c.get();
            }
    }
    return found;
}

// Unlike single and entries, this takes in the components of templates too, in the order the scene
// stores its objects.
std::vector<Component*> Scene::all(std::string_view kind) const {
    std::vector<Component*> out;
    for (const auto& o : _objects)
        for (const auto& c : o->_components)
            if (c->kind() == kind) out.push_back(c.get());
    return out;
}

Mixer* Scene::mixer(std::string_view name) {
    for (Mixer& m : _mixers)
        if (m.name == name) return &m;
    return nullptr;
}

void Scene::destroy(SceneObject* root) {
    // Children before their parents, the last child first; without recursion, since a copy's
    // subtree may be a chain as deep as its scene file is long.
    std::vector<SceneObject*> doomed;
    walkSubtree(root, [&](SceneObject* o) { doomed.push_back(o); });
    // Reversing the parents-first walk puts each child before its parent: root, a, a1, b goes as
    // b, a1, a, root. The objects stay allocated until the loop has ended, so detach can still
    // edit a parent's child list.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        SceneObject* o = *it;
        for (DestroyListener* l : _destroy_listeners) l->objectDestroyed(*o);
        for (const auto& c : o->_components) {
            _deferred.cancelFor(c.get());
            if (auto* g = dynamic_cast<Graphic*>(c.get())) _fades.forget(g);
        }
        _cues.forget(o);
        o->detach();
        // removeExpired looks in this list to tell whether a copy it is about to destroy has
        // already gone with its holder.
        if (o->_expires_at >= 0.0) std::erase(_expiring, o);
        if (auto it = _copy_of.find(o); it != _copy_of.end()) {
            if (auto n = _copies.find(it->second); n != _copies.end() && --n->second <= 0) _copies.erase(n);
            _copy_of.erase(it);
        }
        _by_name.erase(o->_name);
    }
    // One pass over the scene's objects for the whole subtree, not one per object.
    const std::unordered_set<const SceneObject*> gone(doomed.begin(), doomed.end());
    std::erase_if(_objects, [&](const auto& p) { return gone.contains(p.get()); });
    _order_dirty = true;
}

void Scene::addCopy(const SceneObject* root, const std::string& templ) {
    // Adding the same root again neither changes its template nor counts it twice.
    if (_copy_of.emplace(root, templ).second) ++_copies[templ];
}

int Scene::copiesOf(std::string_view templ) const {
    auto it = _copies.find(templ);
    return it == _copies.end() ? 0 : it->second;
}

void Scene::expireAt(SceneObject* o, double game_time) {
    if (!o) return;
    // A negative time means not yet listed, so the object joins the list once and a later call
    // only moves its time. For this to hold, game_time must not be below zero.
    if (o->_expires_at < 0.0) _expiring.push_back(o);
    o->_expires_at = game_time;
}

double Scene::nextExpiry() const {
    double first = std::numeric_limits<double>::infinity();
    for (const SceneObject* o : _expiring) first = std::min(first, o->_expires_at);
    return first;
}

int Scene::removeExpired(double game_time) {
    // Gathered first because destroy takes entries out of _expiring. A time equal to game_time has
    // expired: with times 3, 5 and 9, a call at 5 removes the first two, but returns 1 if the
    // second copy sits inside the first.
    std::vector<SceneObject*> expired;
    for (SceneObject* o : _expiring)
        if (o->_expires_at <= game_time) expired.push_back(o);
    // A copy may hold another: one destroyed with its holder is not destroyed again.
    int removed = 0;
    for (SceneObject* o : expired)
        if (std::find(_expiring.begin(), _expiring.end(), o) != _expiring.end()) {
            destroy(o);
            ++removed;
        }
    return removed;
}

}  // namespace engine
