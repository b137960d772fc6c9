// Scene files: parsing, building the tree, binding fields and checking.
#include "platform/loader.h"

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_map>

#include "platform/component.h"
#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/widgets.h"

namespace engine {

// With object "door" and field "pos" the line reads "FILE: object 'door', field 'pos': MESSAGE";
// an empty part is left out together with its punctuation. escapeControls runs over the finished
// line, since names and messages can carry text taken from the scene file.
std::string Fault::text() const {
    std::string s = file + ": ";
    if (!object.empty()) s += "object '" + object + "'";
    if (!field.empty()) s += std::string(object.empty() ? "" : ", ") + "field '" + field + "'";
    if (!object.empty() || !field.empty()) s += ": ";
    return escapeControls(s + message);
}

// An unbound handle alone does not count, so loadJson still hands out a scene whose faults are all
// of that sort.
bool LoadResult::hasErrors() const {
    for (const Fault& f : faults)
        if (!f.unbound) return true;
    return false;
}

namespace {

using json = nlohmann::json;

// readObject refuses a key that is not in this set. A new key needs a branch there too, or it
// would be accepted and have no effect.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "parent", "tag", "active", "pos", "rotation", "scale", "size",
    "template", "lifetime", "components", "comment"};

// The Resolver that field binders look names up in and report to. It remembers one current place,
// set by at(), and fault() stamps that place on its message, so at() must come before a step that
// may report; otherwise the message names the place visited last.
class Builder final : public Resolver {
public:
    Builder(Scene& scene, const Registry& registry, std::vector<Fault>& faults)
        : _scene(scene), _registry(registry), _faults(faults) {}

    // Copies of a template resolve names inside the template to the copies.
    std::unordered_map<std::string, SceneObject*> renamed;

    // During a scene load renamed is empty and the scene alone answers. In a copy, a name from the
    // template gives the new object, and another name falls through to the scene, so a copy can
    // still refer to objects outside its template.
    SceneObject* object(std::string_view name) override {
        if (!renamed.empty())
            if (auto it = renamed.find(std::string(name)); it != renamed.end()) return it->second;
        return _scene.find(name);
    }
    Scene& scene() override { return _scene; }
    void fault(const std::string& message) override {
        _faults.push_back({_scene.file(), _object, _field, message, false});
    }
    // Takes the place as arguments because the field is absent from the file, so bindComponents
    // had no value at which to call at(). The final true marks the fault as one that hasErrors
    // skips.
    void unbound(const std::string& object, const std::string& field, const std::string& type) {
        _faults.push_back({_scene.file(), object, field, "unbound (" + type + ")", true});
    }
    void at(std::string object, std::string field = {}) {
        _object = std::move(object);
        _field = std::move(field);
    }
    // Stores the current place with the check, because by the time runLater calls it the place has
    // moved on to other fields.
    void later(std::function<void(Resolver&)> check) override {
        _later.push_back({_object, _field, std::move(check)});
    }
    // The checks left for when every field is bound, each at the place it was asked from.
    void runLater() {
        for (std::size_t i = 0; i < _later.size(); ++i) {
            at(_later[i].object, _later[i].field);
            _later[i].check(*this);
        }
        _later.clear();
    }

    // Each field that names the states game code plays must find them on its player.
    void checkPlays(const SceneObject& o) {
        for (const auto& c : o.components())
            for (const FieldDesc& f : c->schema().fields) {
                if (f.plays.empty()) continue;
                // Held in a local because get_if returns a pointer into it.
                const FieldValue v = f.get(*c);
                const auto* target = std::get_if<SceneObject*>(&v);
                const AnimationPlayer* a = target && *target ? (*target)->get<AnimationPlayer>() : nullptr;
                if (!a) continue;  // unbound, or bound to no player: reported already
                at(o.name(), c->kind() + "." + f.name);
                for (const std::string& state : f.plays)
                    if (!a->clips.contains(state))
                        fault("the AnimationPlayer of '" + a->object()->name() + "' has no state '" + state +
                              "', which the game plays");
            }
    }

    // An operation that runs bindings of the scene file, and which: a chain of them that comes
    // back to where it began would recurse without end on its first run (a call firing
    // itself, two sliders whose changes set each other, a copy whose Awake spawns its own
    // template). Each such loop the file shows is a fault at the step that closes it.
    struct Step {
        // A component together with an index into its schema's operations: the same component with
        // another op is a different step.
        const Component* c;
        int op;
        bool operator==(const Step&) const = default;
    };
    struct StepHash {
        std::size_t operator()(const Step& s) const { return std::hash<const void*>()(s.c) ^ static_cast<std::size_t>(s.op); }
    };
    // A row matches a step when both the component's kind and the op's index in its schema agree;
    // next appends the steps that running the op sets off.
    struct RunsBindings {
        const char* kind;
        const char* op;
        const char* field;  // where the fault is reported
        void (*next)(const Component& c, std::vector<Step>& out);
    };
    // A binding with no target or with a negative op leads nowhere and adds no step.
    static void stepsOf(const Bindings& bindings, std::vector<Step>& out) {
        for (const Binding& b : bindings)
            if (b.target && b.op >= 0) out.push_back({b.target, b.op});
    }
    static constexpr RunsBindings kRunsBindings[] = {
        {"DelayedCall", "Fire", "DelayedCall.run",
         [](const Component& c, std::vector<Step>& out) { stepsOf(static_cast<const DelayedCall&>(c).run, out); }},
        {"SliderWidget", "setValue", "SliderWidget.changed",
         [](const Component& c, std::vector<Step>& out) { stepsOf(static_cast<const SliderWidget&>(c).changed, out); }},
        // A copy's sliders set their value as they wake, which runs their changes.
        {"Spawner", "Spawn", "Spawner.prefab",
         [](const Component& c, std::vector<Step>& out) {
             const SceneObject* prefab = static_cast<const Spawner&>(c).prefab;
             if (!prefab) return;
             const int set = SliderWidget::schemaTable().opIndex("setValue");
             // The steps name the prefab's own sliders, since no copy exists while the file is
             // being checked; they stand for the sliders a copy would have.
             walkSubtree(prefab, [&](const SceneObject* o) {
                 if (const auto* slider = o->get<SliderWidget>()) out.push_back({slider, set});
             });
         }},
    };
    // Null for an op that no row lists. Such a step ends a chain, so checkBindingLoops does not
    // push it, and push can use the result without a test.
    static const RunsBindings* runsBindings(const Step& s) {
        for (const RunsBindings& r : kRunsBindings)
            if (s.c->kind() == r.kind && s.c->schema().opIndex(r.op) == s.op) return &r;
        return nullptr;
    }

    void checkBindingLoops(const std::vector<std::pair<SceneObject*, const json*>>& made) {
        // Depth first with a stack of (step, what it runs, next of those); 1: on the stack, 2: done.
        struct Frame {
            Step step;
            std::vector<Step> next;
            std::size_t i = 0;
        };
        // A step that is not yet in the map reads as 0, not visited.
        std::unordered_map<Step, int, StepHash> state;
        std::vector<Frame> stack;
        auto push = [&](const Step& s) {
            Frame f{s, {}, 0};
            runsBindings(s)->next(*s.c, f.next);
            state[s] = 1;
            stack.push_back(std::move(f));
        };
        for (const auto& [o, j] : made)
            for (const auto& comp : o->components())
                for (const RunsBindings& r : kRunsBindings) {
                    const Step start{comp.get(), comp->schema().opIndex(r.op)};
                    // The start may already be done, reached from an earlier component; walking it
                    // again would report its loops twice.
                    if (comp->kind() != r.kind || state[start]) continue;
                    push(start);
                    while (!stack.empty()) {
                        // Fetched anew on each turn: push(t) below can move the frames, after
                        // which this reference must not be used.
                        Frame& f = stack.back();
                        if (f.i == f.next.size()) {
                            state[f.step] = 2;
                            stack.pop_back();
                            continue;
                        }
                        const Step t = f.next[f.i++];
                        if (!runsBindings(t)) continue;
                        if (state[t] == 0) {
                            // A step in state 1 is still on the stack, so running it from f closes
                            // a loop; one in state 2 was followed to its end and needs no second
                            // walk. The find keeps a repeated binding from repeating the message:
                            // when f.next is [A, A], the first A has nothing equal before it and
                            // reports, the second finds the first and stays quiet.
                            push(t);
                        } else if (state[t] == 1 && std::find(f.next.begin(), f.next.begin() + (f.i - 1), t) ==
                                                        f.next.begin() + (f.i - 1)) {  // once per step closing it
                            // Frames below t only lead to the loop and are left out: with the
                            // stack D, A, B and B running A, on turns true at A and the text
                            // becomes "'A' -> 'B' -> 'A'".
                            std::string loop;
                            bool on = false;
                            for (const Frame& x : stack)
                                if ((on = on || x.step == t)) loop += "'" + x.step.c->object()->name() + "' -> ";
                            at(f.step.c->object()->name(), runsBindings(f.step)->field);
                            fault(std::string(runsBindings(t)->op) + " runs itself again (" + loop + "'" +
                                  t.c->object()->name() + "')");
                        }
                    }
                }
    }

    // Transform and flags of one object entry; the entry is known to be an object.
    void readObject(SceneObject& o, const json& j) {
        // A fault does not end the reading: the remaining keys are still gone through, so one load
        // reports as much as it can, and loadJson withholds the scene at the end.
        for (const auto& [key, val] : j.items()) {
            at(o.name(), key);
            if (!kObjectKeys.contains(key)) {
                fault("unknown key");
                continue;
            }
            if (key == "tag") {
                std::string t;
                detail::bindText(t, val, *this);
                o.setTag(t);
            } else if (key == "active") {
                bool a = true;
                detail::bindBool(a, val, *this);
                o.setActive(a);
            } else if (key == "pos") {
                Vec2 p;
                detail::bindVec2(p, val, *this);
                o.setLocalPosition(p);
            } else if (key == "rotation") {
                float r = 0;
                detail::bindReal(r, val, *this);
                o.setLocalRotation(r);
            } else if (key == "scale") {
                Vec2 s{1, 1};
                float k = 1;
                // A single number scales both axes, so 2 gives {2, 2}; anything else is left to
                // bindVec2 to read or report.
                if (val.is_number()) {
                    detail::bindReal(k, val, *this);
                    s = {k, k};
                } else {
                    detail::bindVec2(s, val, *this);
                }
                o.setLocalScale(s);
            } else if (key == "size") {
                Vec2 s;
                detail::bindVec2(s, val, *this);
                // Zero is allowed; a negative size is reported and the object keeps the size it
                // had.
                if (s.x < 0 || s.y < 0) fault("a size cannot be negative");
                else o.setSize(s);
            } else if (key == "template") {
                // Bound here only to check the value; loadJson reads it again once the parents are
                // linked and the subtree is known. "lifetime" below is treated the same way.
                bool t = false;
                detail::bindBool(t, val, *this);
            } else if (key == "lifetime") {
                float l = 0;
                detail::bindReal(l, val, *this);
            } else if (key == "components" && !val.is_object()) {
                // addComponents and bindComponents pass over a value that is not an object without
                // a message, so it has to be reported here.
                fault("expected an object of component kinds, got " + std::string(val.type_name()));
            } else if (key == "parent" && !val.is_string() && !val.is_null()) {
                // A null parent is accepted and means none: linkParents follows names given as
                // strings only.
                fault("expected an object name, got " + std::string(val.type_name()));
            }
        }
    }

    // Only creates the components. The fields wait for bindComponents, because a binding may
    // target a component of an object listed later.
    void addComponents(SceneObject& o, const json& j) {
        // contains comes first because the const operator[] of the JSON library must not be asked
        // for a key that is absent.
        if (!j.contains("components") || !j["components"].is_object()) return;
        for (const auto& [kind, fields] : j["components"].items()) {
            at(o.name(), kind);
            auto c = _registry.create(kind);
            if (!c) {
                fault("unknown component kind '" + kind + "'");
                continue;
            }
            if (o.component(kind)) {
                fault("two " + kind + " on one object");
                continue;
            }
            o.addComponent(std::move(c));
        }
    }

    void bindComponents(SceneObject& o, const json& j) {
        if (!j.contains("components") || !j["components"].is_object()) return;
        for (const auto& [kind, fields] : j["components"].items()) {
            Component* c = o.component(kind);
            // A kind the registry does not know was reported by addComponents and has no component
            // to bind.
            if (!c) continue;
            const Schema& s = c->schema();
            if (!fields.is_object()) {
                at(o.name(), kind);
                fault("expected an object of fields, got " + std::string(fields.type_name()));
                continue;
            }
            for (const auto& [name, value] : fields.items()) {
                at(o.name(), kind + "." + name);
                if (name == "comment") continue;
                const FieldDesc* f = s.field(name);
                if (!f) fault("unknown field of " + kind);
                else if (!f->bindable) fault("private state of " + kind + "; a scene cannot set it");
                else f->bind(*c, value, *this);
            }
            // A bindable handle that the entry leaves out is noted as unbound, which does not
            // refuse the scene. One that is present, whatever its value, has already gone through
            // bind.
            for (const FieldDesc& f : s.fields)
                if (f.handle && f.bindable && !fields.contains(f.name))
                    unbound(o.name(), kind + "." + f.name, f.type);
        }
    }

private:
    Scene& _scene;
    const Registry& _registry;
    std::vector<Fault>& _faults;
    std::string _object, _field;
    struct Later {
        std::string object, field;
        std::function<void(Resolver&)> check;
    };
    std::vector<Later> _later;
};

}  // namespace

void SceneLoader::settle(SceneObject* root) {
    // Relies on walkSubtree visiting a parent before its children, because each object combines
    // its own flag with its parent's finished one: an active child under an inactive parent comes
    // out inactive. The root reads its parent's flag as well, so that one must be settled already.
    walkSubtree(root, [](SceneObject* o) {
        o->_active_in_hierarchy = o->_active && (!o->_parent || o->_parent->_active_in_hierarchy);
    });
}

// Links each object to the parent its entry names, in file order so that children keep the
// order of the file. A parent that would close a cycle is refused, as it would be if the links
// were made one by one in file order: the cycle's last entry in the file is the one at fault.
// Every object is walked once, so a long chain of parents costs no more than a flat list.
void SceneLoader::linkParents(Scene& scene, const std::vector<std::pair<SceneObject*, const json*>>& made,
                              Resolver& faults, std::function<void(const std::string&)> at) {
    const std::size_t n = made.size();
    // Entries are handled by their position in made, so comparing two positions tells which stands
    // later in the file.
    std::unordered_map<const SceneObject*, std::size_t> index_of;
    index_of.reserve(n);
    for (std::size_t i = 0; i < n; ++i) index_of.emplace(made[i].first, i);
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> parent(n, kNone);
    for (std::size_t i = 0; i < n; ++i) {
        const json& j = *made[i].second;
        if (!j.contains("parent") || !j["parent"].is_string()) continue;
        const std::string pname = j["parent"].get<std::string>();
        // Asked of the Resolver and not of the scene, so that in a copied template the name gives
        // the copied parent.
        SceneObject* p = faults.object(pname);
        if (!p) {
            at(made[i].first->name());
            faults.fault("no object named '" + pname + "'");
            continue;
        }
        // A parent that is not among the entries being linked gives no link, and the object stays
        // a root.
        if (auto it = index_of.find(p); it != index_of.end()) parent[i] = it->second;
    }
    // Each walk follows parents until it meets an object already settled (0: not seen, 1: on
    // this walk, 2: settled); meeting one on this walk is a cycle.
    std::vector<unsigned char> state(n, 0);
    std::vector<std::size_t> path;
    for (std::size_t start = 0; start < n; ++start) {
        path.clear();
        std::size_t k = start;
        while (k != kNone && state[k] == 0) {
            state[k] = 1;
            path.push_back(k);
            k = parent[k];
        }
        if (k != kNone && state[k] == 1) {
            // Only the path from k onward is the cycle; what precedes it merely leads in. With
            // parents 0->1, 1->3, 3->2 and 2->1 the path is [0, 1, 3, 2] and k is 1; going back
            // from the end, last becomes 2, then 3, and the loop stops at 1. Entry 3 loses its
            // parent, and entry 0 keeps its own.
            std::size_t last = k;
            for (std::size_t m = path.size(); m-- > 0 && path[m] != k;) last = std::max(last, path[m]);
            at(made[last].first->name());
            faults.fault("parent '" + made[parent[last]].first->name() + "' would make a cycle");
            // Cutting this one link opens the cycle. The later walks down the children need that
            // in order to end, even in a load that is going to be refused.
            parent[last] = kNone;
        }
        // The whole path is settled, including entries that only led into a cycle, so no later
        // walk passes through them again.
        for (std::size_t m : path) state[m] = 2;
    }
    // The objects' own links are written only from here on, when the cycles are gone from parent.
    for (std::size_t i = 0; i < n; ++i) {
        if (parent[i] == kNone) continue;
        SceneObject* o = made[i].first;
        SceneObject* p = made[parent[i]].first;
        o->_parent = p;
        p->_children.push_back(o);
    }
    // Every object was made a root; those with a parent leave the list in one pass.
    auto& roots = scene._roots;
    // In instantiate the list also holds the scene's existing roots; they have no parent, so they
    // stay, in the same order.
    roots.erase(std::remove_if(roots.begin(), roots.end(), [](SceneObject* o) { return o->_parent; }),
                roots.end());
}

LoadResult SceneLoader::loadFile(const std::string& path, const Registry& registry) {
    std::string error;
    std::optional<std::string> text = readBoundedFile(path, kMaxSceneBytes, error);
    if (!text) {
        LoadResult r;
        r.faults.push_back({path, "", "", error, false});
        return r;
    }
    return loadText(*text, path, registry);
}

LoadResult SceneLoader::loadText(const std::string& text, const std::string& file,
                                 const Registry& registry) {
    LoadResult result;
    auto& faults = result.faults;
    // Moves result out, so the caller must return at once and not use result or faults afterwards.
    auto fail = [&](const std::string& message) {
        faults.push_back({file, "", "", message, false});
        return std::move(result);
    };
    // Text of white space alone gets its own message instead of the parser's syntax error.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return fail("the file is empty");
    std::string error;
    std::optional<json> parsed = parseJsonText(text, error);
    if (!parsed) return fail(error);
    // loadJson keeps pointers into the parsed value while it runs; the templates it stores hold
    // copies, so the value may go when this returns.
    return loadJson(*parsed, file, registry);
}

LoadResult SceneLoader::loadJson(const json& root, const std::string& file, const Registry& registry) {
    LoadResult result;
    auto& faults = result.faults;
    auto fail = [&](const std::string& message) {
        faults.push_back({file, "", "", message, false});
        return std::move(result);
    };
    if (!root.is_object()) return fail("expected a JSON object with \"objects\" at the top");
    // An unknown key is recorded and the load goes on, whereas a missing "objects" list ends it,
    // as there would be nothing to build.
    for (const auto& [key, val] : root.items())
        if (key != "objects" && key != "mixers" && key != "comment" && key != "name")
            faults.push_back({file, "", key, "unknown key at the top of the scene", false});
    if (!root.contains("objects") || !root["objects"].is_array())
        return fail("\"objects\" must be a list of objects");

    auto scene = std::make_unique<Scene>(file);
    Builder b(*scene, registry, faults);

    if (root.contains("mixers")) {
        b.at("", "mixers");
        const json& mj = root["mixers"];
        if (!mj.is_array()) b.fault("expected a list of {\"name\", \"params\"}");
        else
            for (const auto& m : mj) {
                if (!m.is_object() || !m.contains("name") || !m["name"].is_string()) {
                    b.fault("a mixer needs a name");
                    continue;
                }
                Mixer mixer{m["name"].get<std::string>(), {}};
                if (m.contains("params")) {
                    if (!m["params"].is_object()) b.fault("params: expected an object of decibels");
                    else
                        for (const auto& [p, v] : m["params"].items()) {
                            float db = 0;
                            if (!detail::number(v, db)) b.fault("mixer parameter '" + p + "' must be a number");
                            else mixer.params[p] = db;
                        }
                }
                scene->mixers().push_back(std::move(mixer));
            }
    }

    // Pass 1: every object by name, so that parents and fields may name objects that the
    // file lists later.
    const json& objects = root["objects"];
    std::vector<std::pair<SceneObject*, const json*>> made;
    made.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const json& j = objects[i];
        // Clears the place left by the previous entry's readObject; an entry without a name would
        // otherwise be reported under that object's name.
        b.at("");
        if (!j.is_object()) {
            b.fault("entry " + std::to_string(i) + " of \"objects\" is not an object");
            continue;
        }
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
            b.fault("entry " + std::to_string(i) + " of \"objects\" has no name");
            continue;
        }
        const std::string name = j["name"].get<std::string>();
        // The first entry keeps the name. The later one is dropped whole and does not enter made,
        // so the passes below do not see it.
        if (scene->find(name)) {
            b.at(name);
            b.fault("duplicate name");
            continue;
        }
        SceneObject* o = scene->create(name);
        b.readObject(*o, j);
        made.emplace_back(o, &j);
    }

    // Pass 2: parents.
    linkParents(*scene, made, b, [&b](const std::string& name) { b.at(name, "parent"); });
    // linkParents writes the parent and child links directly, so the scene is told of the change
    // here.
    scene->markStructureChanged();

    // Templates: the subtree's entries are kept to build copies from; the template itself
    // stays in the scene, inactive, so that fields can name it.
    std::unordered_map<const SceneObject*, const json*> entry_of;
    for (auto& [o, j] : made) entry_of[o] = j;
    for (auto& [o, j] : made) {
        if (!j->contains("template") || !(*j)["template"].is_boolean() ||
            !(*j)["template"].get<bool>())
            continue;
        Template t;
        if (j->contains("lifetime")) detail::number((*j)["lifetime"], t.lifetime);
        // The walk must begin at o: the two lines after it edit the first entry, and instantiate
        // takes that entry for the root of the copy.
        walkSubtree(o, [&](SceneObject* x) {
            x->_template = true;
            t.objects.push_back(*entry_of[x]);
        });
        // A copy starts as an active root, whatever the template's own entry says of its parent
        // and its active flag.
        t.objects.front().erase("parent");
        t.objects.front()["active"] = true;
        // Set before the settle calls below, which carry the inactive state down the whole
        // template.
        o->_active = false;
        scene->templates()[o->name()] = std::move(t);
    }

    // The order matters: the components of all objects exist before a field is bound, the fields
    // are bound before runLater, and checkPlays and checkBindingLoops read the bound handles and
    // bindings.
    for (auto& [o, j] : made) b.addComponents(*o, *j);
    for (auto& [o, j] : made) b.bindComponents(*o, *j);
    b.runLater();
    for (auto& [o, j] : made) b.checkPlays(*o);
    b.checkBindingLoops(made);

    for (SceneObject* r : scene->roots()) settle(r);

    // On an error result.scene stays empty and the partly built scene is destroyed on return.
    if (!result.hasErrors()) result.scene = std::move(scene);
    return result;
}

// Builds the copy from the template's kept entries with the passes of loadJson, but without
// checkPlays and checkBindingLoops. With the suffix "#2" the entry "door" becomes "door#2". Faults
// are added to the caller's list and the root is returned all the same, so a result that is not
// null does not mean there were none; null means the template has no entries.
SceneObject* SceneLoader::instantiate(Scene& scene, const Template& t, const std::string& suffix,
                                      const Registry& registry, std::vector<Fault>& faults) {
    if (t.objects.empty()) return nullptr;
    Builder b(scene, registry, faults);
    std::vector<std::pair<SceneObject*, const json*>> made;
    for (const json& j : t.objects) {
        const std::string name = j["name"].get<std::string>();
        SceneObject* o = scene.create(name + suffix);
        // Filled for all entries before links and fields are resolved, so a name finds its copy
        // even when that entry comes later.
        b.renamed[name] = o;
        b.readObject(*o, j);
        made.emplace_back(o, &j);
    }
    // The template's links were checked when its scene loaded.
    linkParents(scene, made, b, [](const std::string&) {});
    for (auto& [o, j] : made) b.addComponents(*o, *j);
    for (auto& [o, j] : made) b.bindComponents(*o, *j);
    b.runLater();
    SceneObject* root = made.front().first;
    // Only the new subtree needs this; the flags of the other objects do not depend on it.
    settle(root);
    scene.markStructureChanged();
    return root;
}

// Walks down from the roots, templates included, so a sprite that first shows in a spawned copy is
// listed too. The set drops repeats and leaves the names sorted.
std::vector<std::string> SceneLoader::sprites(const Scene& scene) {
    std::set<std::string> names;
    for (const SceneObject* r : scene.roots()) {
        walkSubtree(r, [&](const SceneObject* o) {
            for (const auto& c : o->components()) {
                if (auto* img = dynamic_cast<const ImageWidget*>(c.get()); img && !img->sprite.empty())
                    names.insert(img->sprite);
                // Clips can name sprites that no ImageWidget holds at the start, so the texts in
                // the keys of Sprite tracks count as well.
                if (auto* a = dynamic_cast<const AnimationPlayer*>(c.get()))
                    for (const auto& [n, clip] : a->clips)
                        for (const auto& tr : clip.tracks)
                            if (tr.prop == AnimTrack::Prop::Sprite)
                                for (const auto& k : tr.keys)
                                    if (!k.text.empty()) names.insert(k.text);
                if (auto* p = dynamic_cast<const ParticleEffect*>(c.get()); p && !p->sprite.empty())
                    names.insert(p->sprite);
            }
        });
    }
    return {names.begin(), names.end()};
}

}  // namespace engine
