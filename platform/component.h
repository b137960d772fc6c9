// The component base and the schema tables that bind scene-file names to a component's
// fields and operations. Each component kind has exactly one schema: the scene-file names
// appear there and nowhere else, so the loader, the checker, deferred calls, event bindings
// and the walkthrough runner all go through the same table.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/asset_names.h"
#include "platform/steps.h"
#include "platform/types.h"

namespace engine {

class Component;
class Engine;
class Scene;
class SceneObject;

// Reads object names from a scene file while fields are bound; collects faults.
class Resolver {
public:
    virtual ~Resolver() = default;
    virtual SceneObject* object(std::string_view name) = 0;
    virtual Scene& scene() = 0;
    // Records a fault against the field being bound (file, object and field are added).
    virtual void fault(const std::string& message) = 0;
    // Runs `check` once every field of the scene is bound (a check that needs another
    // component's fields, such as the states of an animation player); its faults are still
    // reported against the field being bound now.
    virtual void later(std::function<void(Resolver&)> check) = 0;
};

// The argument of an operation run by a binding, a script or a deferred call.
using OpArg = std::variant<std::monostate, int, float, std::string, SceneObject*, Component*>;

// A field value as the walkthrough runner and tests read it back.
using FieldValue = std::variant<std::monostate, int, float, bool, std::string, Vec2, SceneObject*>;

enum class ArgKind { None, Int, Real, Text, Object, Component };

struct FieldDesc {
    std::string name;
    std::string type;       // for messages: "int", "real", "flag", "text", "object", a kind...
    bool bindable = true;   // false for private state that the scene may not set
    bool handle = false;    // a reference to scene objects; reported when left unbound
    std::vector<std::string> choices;  // a closed set of texts: any other is a fault
    // States that game code plays on the AnimationPlayer bound to this field: a scene whose
    // player lacks one is a fault.
    std::vector<std::string> plays;
    std::function<void(Component&, const nlohmann::json&, Resolver&)> bind;
    std::function<FieldValue(const Component&)> get;
};

struct OpDesc {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::string arg_kind;  // component kind for ArgKind::Component
    std::function<void(Component&, const OpArg&)> call;
    // What is wrong with a binding's argument for this target ("" when nothing), asked once
    // the scene is bound; empty when any argument of the kind will do.
    std::function<std::string(const Component&, const OpArg&)> check_arg;
};

class Schema {
public:
    std::string kind;
    std::vector<FieldDesc> fields;
    std::vector<OpDesc> ops;
    std::vector<std::string> deferred;  // operation names the kind schedules by name
    // Optional: the steps a player can take with a component of the kind (platform/steps.h).
    std::function<void(const Component&, StepBook&)> steps;

    const FieldDesc* field(std::string_view name) const;
    const OpDesc* op(std::string_view name) const;
    int opIndex(std::string_view name) const;  // -1 when absent
};

// Engine hooks. Awake runs once after the scene has bound every field; Start once before the
// component's first Update; Update once per frame; FixedUpdate once per fixed step of game
// time. Only components whose object is active in the hierarchy are started and updated.
class Component {
public:
    virtual ~Component() = default;
    virtual const Schema& schema() const = 0;
    const std::string& kind() const { return schema().kind; }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}

    SceneObject* object() const { return _object; }
    Scene* scene() const;
    Engine* engine() const;

    // Runs a public operation by its scene-file name; false when there is none.
    bool call(std::string_view op, const OpArg& arg = {});

    // A line in the engine's log; nothing while the component is in no running scene (a test
    // may build one on its own).
    void log(std::string_view line) const;
    void log(int value) const;

private:
    friend class SceneObject;
    SceneObject* _object = nullptr;

protected:
    bool _started = false;
    friend class Scene;
    friend class Engine;
};

namespace detail {
// A JSON number that fits a float; false for anything else (text, infinity, 1e40...).
bool number(const nlohmann::json& v, float& out);
void bindInt(int& out, const nlohmann::json& v, Resolver& r);
void bindReal(float& out, const nlohmann::json& v, Resolver& r);
void bindBool(bool& out, const nlohmann::json& v, Resolver& r);
void bindText(std::string& out, const nlohmann::json& v, Resolver& r);
void bindVec2(Vec2& out, const nlohmann::json& v, Resolver& r);
void bindColour(Colour& out, const nlohmann::json& v, Resolver& r);
SceneObject* bindObject(const nlohmann::json& v, Resolver& r);
Component* bindComponent(const nlohmann::json& v, Resolver& r, const std::string& kind);
std::vector<const nlohmann::json*> bindList(const nlohmann::json& v, Resolver& r);
// A text for a choice field; false (with a fault) for anything else.
bool bindChoice(std::string& out, const nlohmann::json& v, Resolver& r);
// "a, b or c" with each name quoted.
std::string choiceList(const std::vector<std::string>& names);
// A value as a fault message shows it: short, whatever the file holds.
std::string shown(const nlohmann::json& v);
// A number as a fault message shows it: "36", "0.5", "1e+40".
std::string shortNumber(double x);
}  // namespace detail

// Builds the schema of component kind C. Field declarations follow the data model's order.
template <class C>
class SchemaOf {
public:
    explicit SchemaOf(std::string kind) { _s.kind = std::move(kind); }

    // `B` is C or one of its bases (a widget's colour lives in its base).
    template <class T, class B>
        requires std::derived_from<C, B>
    SchemaOf& field(std::string name, T B::*m) {
        return add(std::move(name), static_cast<T C::*>(m), true);
    }
    // Private state: readable by scripts and tests, never set from a scene file.
    template <class T, class B>
        requires std::derived_from<C, B>
    SchemaOf& state(std::string name, T B::*m) {
        return add(std::move(name), static_cast<T C::*>(m), false);
    }
    // One field per element of an array member, named prefix, k, suffix for k from 1: the
    // scene's slot_1 ... slot_8 are the eight elements of one std::array, so code walks them
    // by index and the names stand only here. `count` binds only the first elements.
    template <class T, std::size_t N, class B>
        requires std::derived_from<C, B>
    SchemaOf& fieldArray(const std::string& prefix, std::array<T, N> B::*member,
                         const std::string& suffix = "", std::size_t count = N) {
        const auto m = static_cast<std::array<T, N> C::*>(member);
        for (std::size_t i = 0; i < std::min(count, N); ++i) {
            FieldDesc d;
            d.name = prefix + std::to_string(i + 1) + suffix;
            describe<T>(d, [m, i](auto& c) -> auto& { return (c.*m)[i]; });
            _s.fields.push_back(std::move(d));
        }
        return *this;
    }

    // A field with its own scene-file format (animation clips, event bindings...).
    SchemaOf& custom(std::string name, std::string type,
                     std::function<void(C&, const nlohmann::json&, Resolver&)> bind) {
        FieldDesc d;
        d.name = std::move(name);
        d.type = std::move(type);
        d.bind = [bind](Component& c, const nlohmann::json& v, Resolver& r) {
            bind(static_cast<C&>(c), v, r);
        };
        d.get = [](const Component&) { return FieldValue{}; };
        _s.fields.push_back(std::move(d));
        return *this;
    }

    SchemaOf& op(std::string name, void (C::*f)()) {
        return addOp(std::move(name), ArgKind::None, "",
                     [f](Component& c, const OpArg&) { (static_cast<C&>(c).*f)(); });
    }
    SchemaOf& op(std::string name, void (C::*f)(int)) {
        return addOp(std::move(name), ArgKind::Int, "", [f](Component& c, const OpArg& a) {
            (static_cast<C&>(c).*f)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
        });
    }
    SchemaOf& op(std::string name, void (C::*f)(float)) {
        return addOp(std::move(name), ArgKind::Real, "", [f](Component& c, const OpArg& a) {
            (static_cast<C&>(c).*f)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
        });
    }
    SchemaOf& op(std::string name, void (C::*f)(const std::string&)) {
        return addOp(std::move(name), ArgKind::Text, "", [f](Component& c, const OpArg& a) {
            static const std::string kEmpty;
            (static_cast<C&>(c).*f)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a)
                                                                           : kEmpty);
        });
    }
    SchemaOf& op(std::string name, void (C::*f)(SceneObject*)) {
        return addOp(std::move(name), ArgKind::Object, "", [f](Component& c, const OpArg& a) {
            (static_cast<C&>(c).*f)(std::holds_alternative<SceneObject*>(a)
                                        ? std::get<SceneObject*>(a)
                                        : nullptr);
        });
    }
    template <class W>
        requires std::derived_from<W, Component>
    SchemaOf& op(std::string name, void (C::*f)(W*)) {
        return addOp(std::move(name), ArgKind::Component, W::kKind,
                     [f](Component& c, const OpArg& a) {
                         Component* w = std::holds_alternative<Component*>(a)
                                            ? std::get<Component*>(a)
                                            : nullptr;
                         (static_cast<C&>(c).*f)(dynamic_cast<W*>(w));
                     });
    }

    // Operations named prefix, k for k from 1 to `count`, taking no argument: each runs `f`
    // with its own index k - 1 (dragslot_1 ... dragslot_6 are one routine over the slots).
    SchemaOf& opEach(const std::string& prefix, std::size_t count, void (C::*f)(std::size_t)) {
        for (std::size_t i = 0; i < count; ++i)
            addOp(prefix + std::to_string(i + 1), ArgKind::None, "",
                  [f, i](Component& c, const OpArg&) { (static_cast<C&>(c).*f)(i); });
        return *this;
    }

    // The operation declared last asks `check` about a binding's argument (see OpDesc).
    SchemaOf& checkArg(std::function<std::string(const C&, const OpArg&)> check) {
        _s.ops.back().check_arg = [check](const Component& c, const OpArg& a) {
            return check(static_cast<const C&>(c), a);
        };
        return *this;
    }

    // Constraints on the field declared last, checked when a scene file sets it. Values the
    // code gives by default are not checked: they are sound by construction.

    // A number from `lo` to `hi`.
    SchemaOf& within(double lo, double hi) {
        auto get = _s.fields.back().get;
        return check([get, lo, hi](const C& c, Resolver& r) {
            const FieldValue v = get(c);
            const double x = std::holds_alternative<int>(v) ? std::get<int>(v) : std::get<float>(v);
            if (!(x >= lo && x <= hi))
                r.fault("expected a number from " + detail::shortNumber(lo) + " to " +
                        detail::shortNumber(hi) + ", got " + detail::shortNumber(x));
        });
    }
    // One of `names`.
    template <std::size_t N>
    SchemaOf& oneOf(const char* const (&names)[N]) {
        FieldDesc& d = _s.fields.back();
        d.choices.assign(std::begin(names), std::end(names));
        auto get = d.get;
        return check([get, choices = d.choices](const C& c, Resolver& r) {
            const std::string s = std::get<std::string>(get(c));
            for (const std::string& n : choices)
                if (n == s) return;
            r.fault("expected " + detail::choiceList(choices) + ", got \"" + s + "\"");
        });
    }
    // A sprite or sound named from scene data: a plain file name (or "" for none).
    SchemaOf& assetName() {
        auto get = _s.fields.back().get;
        return check([get](const C& c, Resolver& r) {
            const std::string s = std::get<std::string>(get(c));
            if (!s.empty() && !isPlainAssetName(s))
                r.fault("'" + s + "' is not a plain file name (no folders, no leading dot)");
        });
    }
    // The AnimationPlayer bound to the field must have these states (see FieldDesc::plays).
    SchemaOf& plays(std::vector<std::string> states) {
        _s.fields.back().plays = std::move(states);
        return *this;
    }
    // Any other rule, run after the field is bound.
    SchemaOf& check(std::function<void(const C&, Resolver&)> rule) {
        FieldDesc& d = _s.fields.back();
        d.bind = [bind = std::move(d.bind), rule](Component& c, const nlohmann::json& v, Resolver& r) {
            bind(c, v, r);
            rule(static_cast<const C&>(c), r);
        };
        return *this;
    }

    // A field whose value is one of a closed set of names: `names` is indexed by the enum's
    // values. Scripts and tests read it back as its name.
    template <class E, class B, std::size_t N>
        requires std::derived_from<C, B> && std::is_enum_v<E>
    SchemaOf& choice(std::string name, E B::*member, const char* const (&names)[N]) {
        const auto m = static_cast<E C::*>(member);
        FieldDesc d;
        d.name = std::move(name);
        d.choices.assign(std::begin(names), std::end(names));
        d.type = detail::choiceList(d.choices);
        d.bind = [m, choices = d.choices](Component& c, const nlohmann::json& v, Resolver& r) {
            std::string s;
            if (!detail::bindChoice(s, v, r)) return;
            for (std::size_t i = 0; i < choices.size(); ++i)
                if (choices[i] == s) {
                    static_cast<C&>(c).*m = static_cast<E>(i);
                    return;
                }
            r.fault("expected " + detail::choiceList(choices) + ", got \"" + s + "\"");
        };
        d.get = [m, choices = d.choices](const Component& c) {
            const auto i = static_cast<std::size_t>(static_cast<const C&>(c).*m);
            return FieldValue{i < choices.size() ? choices[i] : std::string()};
        };
        _s.fields.push_back(std::move(d));
        return *this;
    }

    // Declares an operation that the kind schedules as a deferred call by name; the registry
    // checks that every declared name is an operation of the kind.
    SchemaOf& defers(std::string name) {
        _s.deferred.push_back(std::move(name));
        return *this;
    }

    // The kind's steps for the solver (platform/steps.h).
    SchemaOf& steps(void (*provider)(const C&, StepBook&)) {
        _s.steps = [provider](const Component& c, StepBook& book) {
            provider(static_cast<const C&>(c), book);
        };
        return *this;
    }
    Schema build() { return std::move(_s); }

private:
    template <class T>
    SchemaOf& add(std::string name, T C::*m, bool bindable) {
        FieldDesc d;
        d.name = std::move(name);
        d.bindable = bindable;
        describe<T>(d, [m](auto& c) -> auto& { return c.*m; });
        _s.fields.push_back(std::move(d));
        return *this;
    }

    SchemaOf& addOp(std::string name, ArgKind kind, std::string arg_kind,
                    std::function<void(Component&, const OpArg&)> call) {
        _s.ops.push_back({std::move(name), kind, std::move(arg_kind), std::move(call), {}});
        return *this;
    }

    // `ref(c)` is the field in component `c`, const or not: a member, or one element of an
    // array member.
    template <class T, class Ref>
    static void describe(FieldDesc& d, Ref ref) {
        using detail::bindBool;
        if constexpr (std::is_same_v<T, int>) {
            d.type = "int";
            d.bind = [ref](Component& c, const nlohmann::json& v, Resolver& r) {
                detail::bindInt(ref(static_cast<C&>(c)), v, r);
            };
            d.get = [ref](const Component& c) { return FieldValue{ref(static_cast<const C&>(c))}; };
        } else if constexpr (std::is_same_v<T, float>) {
            d.type = "real";
            d.bind = [ref](Component& c, const nlohmann::json& v, Resolver& r) {
                detail::bindReal(ref(static_cast<C&>(c)), v, r);
            };
            d.get = [ref](const Component& c) { return FieldValue{ref(static_cast<const C&>(c))}; };
        } else if constexpr (std::is_same_v<T, bool>) {
            d.type = "flag";
            d.bind = [ref](Component& c, const nlohmann::json& v, Resolver& r) {
                bindBool(ref(static_cast<C&>(c)), v, r);
            };
            d.get = [ref](const Component& c) { return FieldValue{ref(static_cast<const C&>(c))}; };
        } else if constexpr (std::is_same_v<T, std::string>) {
            d.type = "text";
            d.bind = [ref](Component& c, const nlohmann::json& v, Resolver& r) {
                detail::bindText(ref(static_cast<C&>(c)), v, r);
            };
            d.get = [ref](const Component& c) { return FieldValue{ref(static_cast<const C&>(c))}; };
        } else if constexpr (std::is_same_v<T, Vec2>) {
            d.type = "point";
            d.bind = [ref](Component& c, const nlohmann::json& v, Resolver& r) {
                detail::bindVec2(ref(static_cast<C&>(c)), v, r);
            };
            d.get = [ref](const Component& c) { return FieldValue{ref(static_cast<const C&>(c))}; };
        } else if constexpr (std::is_same_v<T, Colour>) {
            d.type = "colour";
            d.bind = [ref](Component& c, const nlohmann::json& v, Resolver& r) {
                detail::bindColour(ref(static_cast<C&>(c)), v, r);
            };
            d.get = [](const Component&) { return FieldValue{}; };
        } else if constexpr (std::is_same_v<T, SceneObject*>) {
            d.type = "object";
            d.handle = true;
            d.bind = [ref](Component& c, const nlohmann::json& v, Resolver& r) {
                ref(static_cast<C&>(c)) = detail::bindObject(v, r);
            };
            d.get = [ref](const Component& c) { return FieldValue{ref(static_cast<const C&>(c))}; };
        } else if constexpr (std::is_pointer_v<T> &&
                             std::derived_from<std::remove_pointer_t<T>, Component>) {
            using W = std::remove_pointer_t<T>;
            d.type = W::kKind;
            d.handle = true;
            d.bind = [ref](Component& c, const nlohmann::json& v, Resolver& r) {
                ref(static_cast<C&>(c)) = dynamic_cast<W*>(detail::bindComponent(v, r, W::kKind));
            };
            d.get = [ref](const Component& c) {
                const W* w = ref(static_cast<const C&>(c));
                return FieldValue{w ? w->object() : static_cast<SceneObject*>(nullptr)};
            };
        } else if constexpr (std::is_same_v<T, std::vector<SceneObject*>>) {
            d.type = "list of object";
            d.handle = true;
            d.bind = [ref](Component& c, const nlohmann::json& v, Resolver& r) {
                auto& out = ref(static_cast<C&>(c));
                out.clear();
                for (const nlohmann::json* e : detail::bindList(v, r))
                    out.push_back(detail::bindObject(*e, r));
            };
            d.get = [ref](const Component& c) {
                return FieldValue{static_cast<int>((ref(static_cast<const C&>(c))).size())};
            };
        } else if constexpr (requires { typename T::value_type; } &&
                             std::is_pointer_v<typename T::value_type>) {
            using W = std::remove_pointer_t<typename T::value_type>;
            static_assert(std::derived_from<W, Component>);
            d.type = std::string("list of ") + W::kKind;
            d.handle = true;
            d.bind = [ref](Component& c, const nlohmann::json& v, Resolver& r) {
                auto& out = ref(static_cast<C&>(c));
                out.clear();
                for (const nlohmann::json* e : detail::bindList(v, r))
                    out.push_back(dynamic_cast<W*>(detail::bindComponent(*e, r, W::kKind)));
            };
            d.get = [ref](const Component& c) {
                return FieldValue{static_cast<int>((ref(static_cast<const C&>(c))).size())};
            };
        } else {
            static_assert(sizeof(T) == 0, "unsupported field type");
        }
    }

    Schema _s;
};

// The registry of component kinds: the loader creates components by kind name.
class Registry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class C>
    void add() {
        _kinds[C::kKind] = Entry{[] { return std::make_unique<C>(); }, &C::schemaTable()};
    }
    // A class that serves several kinds: one schema, and a factory, for each.
    void add(const Schema& schema, Factory make) { _kinds[schema.kind] = Entry{std::move(make), &schema}; }
    std::unique_ptr<Component> create(std::string_view kind) const;
    const Schema* schema(std::string_view kind) const;
    std::vector<std::string> kinds() const;
    // Every kind's declared deferred names must be operations of that kind.
    std::vector<std::string> selfCheck() const;

    // The engine's own widgets and components, registered once.
    static void addEngineKinds(Registry& r);

private:
    struct Entry {
        Factory make;
        const Schema* schema;
    };
    std::map<std::string, Entry, std::less<>> _kinds;
};

}  // namespace engine

// Declares the kind name and schema accessor of a component class. The schema itself is
// defined once, in the kind's source file, as `const Schema& Kind::schemaTable()`.
#define ENGINE_COMPONENT(Kind)                                                   \
public:                                                                          \
    static constexpr const char* kKind = #Kind;                                  \
    static const ::engine::Schema& schemaTable();                                \
    const ::engine::Schema& schema() const override { return schemaTable(); }    \
                                                                                 \
private:
