// The scene tree: objects with names, tags, active flags, transforms, sizes and components,
// and the scene that owns them together with its pending deferred calls, routines, fades and
// cues.
#pragma once

#include <concepts>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/cues.h"
#include "platform/deferred.h"
#include "platform/fades.h"
#include "platform/routine.h"
#include "platform/types.h"

namespace engine {

class Scene;
class SceneObject;

// Told of each object just before the scene destroys it (children before their parents), so
// that whatever keeps a reference to scene objects from one frame to the next can let go of
// it. The scene's own deferred calls and fades are told directly; anything else that holds
// an object across frames registers itself and stays registered while the scene lives.
class DestroyListener {
public:
    virtual void objectDestroyed(const SceneObject& o) = 0;

protected:
    ~DestroyListener() = default;
};

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return _name; }
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    Scene& scene() const { return *_scene; }

    bool active() const { return _active; }
    bool activeInHierarchy() const { return _active_in_hierarchy; }
    void setActive(bool active);

    SceneObject* parent() const { return _parent; }
    // Re-parenting keeps the object's world placement (position, rotation, scale).
    void setParent(SceneObject* parent);
    const std::vector<SceneObject*>& children() const { return _children; }
    SceneObject* child(std::size_t index) const;
    std::size_t childCount() const { return _children.size(); }
    void setAsFirstSibling();

    Vec2 localPosition() const { return _local_position; }
    void setLocalPosition(Vec2 p);
    float localRotation() const { return _local_rotation; }
    void setLocalRotation(float degrees);
    Vec2 localScale() const { return _local_scale; }
    void setLocalScale(Vec2 s);
    Vec2 size() const { return _size; }
    void setSize(Vec2 s) { _size = s; }

    Affine worldTransform() const;
    Vec2 position() const;  // world position, in design pixels of the canvas
    void setPosition(Vec2 world);
    // True when `world` lies inside the object's rectangle (its size, centred on it).
    bool contains(Vec2 world) const;

    template <class T>
    T* get() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* component(std::string_view kind) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    Component* addComponent(std::unique_ptr<Component> c);

    // Spawned copies carry the game time at which they are removed; < 0 means never.
    double expiresAt() const { return _expires_at; }

private:
    friend class Scene;
    friend class SceneLoader;
    friend class Engine;
    void refreshHierarchy();
    void detach();

    Scene* _scene;
    std::string _name;
    std::string _tag;
    bool _active = true;
    bool _active_in_hierarchy = true;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    Vec2 _local_position;
    float _local_rotation = 0.0f;
    Vec2 _local_scale{1.0f, 1.0f};
    Vec2 _size;
    std::vector<std::unique_ptr<Component>> _components;
    double _expires_at = -1.0;
    bool _template = false;
};

// Calls `f` on `root` and on every object below it, parents before children and siblings in
// order. No recursion: a chain of objects, each the child of the one before, may be as deep as
// its scene file is long.
template <class O, class F>
    requires std::same_as<std::remove_const_t<O>, SceneObject>
void walkSubtree(O* root, F&& f) {
    std::vector<O*> stack{root};
    while (!stack.empty()) {
        O* o = stack.back();
        stack.pop_back();
        f(o);
        const auto& children = o->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

// A spawnable template: the subtree's scene-file text, kept to build copies from.
struct Template {
    std::vector<nlohmann::json> objects;  // the root first, then its descendants
    float lifetime = -1.0f;               // seconds of game time; < 0 means copies stay
};

struct Mixer {
    std::string name;
    std::map<std::string, float, std::less<>> params;  // exposed parameters, in decibels
};

class Scene {
public:
    explicit Scene(std::string file = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& file() const { return _file; }
    Engine* engine() const { return _engine; }
    void setEngine(Engine* e) { _engine = e; }

    SceneObject* create(std::string name, SceneObject* parent = nullptr);
    SceneObject* find(std::string_view name) const;
    // Objects in tree order (parents before children, siblings in order): the scene order
    // for updates and the draw order (later objects draw over earlier ones).
    const std::vector<SceneObject*>& ordered();
    const std::vector<SceneObject*>& roots() const { return _roots; }
    // Every component of the running scene in scene order (templates left out), and the
    // animation players among them; both follow ordered().
    struct Entry {
        SceneObject* object;
        Component* component;
    };
    const std::vector<Entry>& entries();
    const std::vector<Entry>& animators();
    // True when some component may not have started yet.
    bool needsStart() const { return _needs_start; }
    void clearNeedsStart() { _needs_start = false; }
    std::size_t objectCount() const { return _objects.size(); }

    // The scene's one component of a kind, or null when there is none or several.
    Component* single(std::string_view kind) const;
    std::vector<Component*> all(std::string_view kind) const;

    DeferredCalls& deferred() { return _deferred; }
    Routines& routines() { return _routines; }
    Fades& fades() { return _fades; }
    Cues& cues() { return _cues; }
    const Cues& cues() const { return _cues; }

    std::map<std::string, Template, std::less<>>& templates() { return _templates; }
    std::vector<Mixer>& mixers() { return _mixers; }
    const std::vector<Mixer>& mixers() const { return _mixers; }
    Mixer* mixer(std::string_view name);

    // Marks a spawned copy, wherever it sits in the tree, for removal at `game_time`.
    void expireAt(SceneObject* o, double game_time);
    // Removes copies whose lifetime has ended; returns how many went.
    int removeExpired(double game_time);
    // The game time the first spawned copy expires at; infinity when none will.
    double nextExpiry() const;
    // Spawned copies: `root` is a copy of the template `templ` until it is destroyed.
    void addCopy(const SceneObject* root, const std::string& templ);
    int copiesOf(std::string_view templ) const;
    std::size_t copyCount() const { return _copy_of.size(); }
    // Destroys the object and its subtree, telling the listeners of each object first.
    void destroy(SceneObject* o);
    void addDestroyListener(DestroyListener* l) { _destroy_listeners.push_back(l); }
    void removeDestroyListener(DestroyListener* l) { std::erase(_destroy_listeners, l); }

    void markStructureChanged() {
        _order_dirty = true;
        _needs_start = true;
    }
    void markActivated() { _needs_start = true; }

private:
    friend class SceneObject;
    friend class SceneLoader;

    std::string _file;
    Engine* _engine = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::unordered_map<std::string, SceneObject*> _by_name;
    std::vector<SceneObject*> _roots;
    std::vector<SceneObject*> _order;
    std::vector<Entry> _entries;
    std::vector<Entry> _animators;
    bool _order_dirty = true;
    bool _needs_start = true;
    DeferredCalls _deferred;
    Routines _routines;
    Fades _fades;
    Cues _cues;
    std::map<std::string, Template, std::less<>> _templates;
    std::unordered_map<const SceneObject*, std::string> _copy_of;  // copy root -> its template
    std::map<std::string, int, std::less<>> _copies;               // live copies per template
    std::vector<Mixer> _mixers;
    std::vector<DestroyListener*> _destroy_listeners;
    std::vector<SceneObject*> _expiring;  // copies with a lifetime, in the order spawned
};

// Shows or hides the object, or the object a component sits on. Null-safe: a handle the scene
// left unbound is empty, and showing or hiding it does nothing.
inline void setActive(SceneObject* o, bool on) {
    if (o) o->setActive(on);
}

template <class C>
    requires std::derived_from<C, Component>
inline void setActive(C* c, bool on) {
    if (c && c->object()) c->object()->setActive(on);
}

}  // namespace engine
