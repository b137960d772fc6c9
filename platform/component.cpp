// The component base, field binders and the registry of kinds.
#include "platform/component.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/toast.h"
#include "platform/widgets.h"

namespace engine {

// Looks up schema entries by name, converts scene-file values into C++ fields and creates
// components from kind names. The binders with an output parameter share one contract: they write
// it only for a value they accept, and otherwise record a fault and leave it alone, so a default
// survives and loading can go on. SchemaOf calls them for typed fields, and event bindings use
// them for arguments. Registry ties each kind name to a factory and a schema and must be filled
// before it can create anything.
const FieldDesc* Schema::field(std::string_view name) const {
    for (const auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const OpDesc* Schema::op(std::string_view name) const {
    const int i = opIndex(name);
    return i < 0 ? nullptr : &ops[i];
}

// Bindings store this index, so the order of `ops` must not change once a scene is loaded. If a
// name occurs twice, the first entry wins.
int Schema::opIndex(std::string_view name) const {
    for (std::size_t i = 0; i < ops.size(); ++i)
        if (ops[i].name == name) return static_cast<int>(i);
    return -1;
}

Scene* Component::scene() const { return _object ? &_object->scene() : nullptr; }

// A component on its own has no object and so no scene; null is passed along, and callers have to
// test for it.
Engine* Component::engine() const {
    Scene* s = scene();
    return s ? s->engine() : nullptr;
}

void Component::log(std::string_view line) const {
    if (Engine* e = engine()) e->log().write(line);
}

void Component::log(int value) const {
    if (Engine* e = engine()) e->log().write(value);
}

// True means the operation exists, not that the argument suited it. Arguments are not converted:
// an int 3 given to a float operation arrives as 0.
bool Component::call(std::string_view op, const OpArg& arg) {
    const OpDesc* d = schema().op(op);
    if (!d) return false;
    d->call(*this, arg);
    return true;
}

namespace detail {

namespace {
std::string typeName(const nlohmann::json& v) { return v.type_name(); }
}  // namespace

std::string shown(const nlohmann::json& v) {
    constexpr std::size_t kMost = 60;
    // With the replace handler, text that is not valid UTF-8 is still printed; the library's
    // default would throw while a fault is being reported.
    std::string d = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // A dump of 100 characters becomes its first 57 plus "...", which is 60 in all.
    if (d.size() > kMost) d = d.substr(0, kMost - 3) + "...";
    return d;
}

bool bindChoice(std::string& out, const nlohmann::json& v, Resolver& r) {
    if (v.is_string()) {
        out = v.get<std::string>();
        return true;
    }
    r.fault("expected a name, got " + typeName(v));
    return false;
}

std::string choiceList(const std::vector<std::string>& names) {
    std::string s;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Three names give "a", "b" or "c"; a single name gets no separator, and an empty list
        // gives empty text.
        if (i > 0) s += i + 1 == names.size() ? " or " : ", ";
        s += "\"" + names[i] + "\"";
    }
    return s;
}

std::string shortNumber(double x) {
    char buf[32];
    // %g prints six significant digits, so a float 0.1 widened to double shows as 0.1 and not
    // 0.100000001.
    std::snprintf(buf, sizeof buf, "%g", x);
    return buf;
}

bool number(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Converting a double outside float's range is undefined: scene data must not reach it.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

void bindInt(int& out, const nlohmann::json& v, Resolver& r) {
    // The library counts unsigned values as integers too, so this test must come first. Read as
    // signed, 18446744073709551615 would become -1 and pass the range check.
    if (v.is_number_unsigned()) {
        const auto x = v.get<unsigned long long>();
        if (x > static_cast<unsigned long long>(INT32_MAX)) return r.fault("integer out of range");
        out = static_cast<int>(x);
    } else if (v.is_number_integer()) {
        const auto x = v.get<long long>();
        if (x < INT32_MIN || x > INT32_MAX) return r.fault("integer out of range");
        out = static_cast<int>(x);
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range test is written as a negation so that NaN fails it too, and it guards the cast
        // below, which is undefined outside int's range. 3.0 is accepted as 3; 2.5 is refused.
        if (!(d >= INT32_MIN && d <= INT32_MAX) || d != std::floor(d))
            return r.fault("expected an integer, got " + shown(v));
        out = static_cast<int>(d);
    } else {
        r.fault("expected an integer, got " + typeName(v));
    }
}

void bindReal(float& out, const nlohmann::json& v, Resolver& r) {
    if (!number(v, out)) r.fault("expected a number, got " + (v.is_number() ? shown(v) : typeName(v)));
}

void bindBool(bool& out, const nlohmann::json& v, Resolver& r) {
    if (v.is_boolean()) out = v.get<bool>();
    else r.fault("expected true or false, got " + typeName(v));
}

void bindText(std::string& out, const nlohmann::json& v, Resolver& r) {
    if (v.is_string()) out = v.get<std::string>();
    else r.fault("expected a text, got " + typeName(v));
}

void bindVec2(Vec2& out, const nlohmann::json& v, Resolver& r) {
    // Both numbers go into a temporary first, so a bad second element cannot leave `out` half
    // changed.
    Vec2 p;
    if (v.is_array() && v.size() == 2 && number(v[0], p.x) && number(v[1], p.y)) out = p;
    else r.fault("expected [x, y], got " + shown(v));
}

void bindColour(Colour& out, const nlohmann::json& v, Resolver& r) {
    if (v.is_array() && (v.size() == 4 || v.size() == 3)) {
        // Alpha starts at 1, so a list of three numbers gives an opaque colour.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!number(v[i], c[i])) return r.fault("expected [r, g, b, a] numbers, got " + shown(v));
        out = {c[0], c[1], c[2], c[3]};
    } else if (v.is_string()) {
        const std::string s = v.get<std::string>();
        unsigned x = 0;
        // The digit test also keeps out spaces, signs and a "0x" prefix, which stoul would accept.
        // At most eight hex digits remain, so the value fits 32 bits.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            x = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
            // Six digits get an opaque alpha byte: "#ff8000" becomes 0xff8000ff, which unpacks to
            // 255, 128, 0, 255.
            if (s.size() == 7) x = (x << 8) | 0xff;
            out = Colour::fromBytes((x >> 24) & 255, (x >> 16) & 255, (x >> 8) & 255, x & 255);
        } else {
            r.fault("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        }
    } else {
        r.fault("expected a colour, got " + typeName(v));
    }
}

SceneObject* bindObject(const nlohmann::json& v, Resolver& r) {
    // Null is a deliberate "no object", so it is not a fault.
    if (v.is_null()) return nullptr;
    if (!v.is_string()) {
        r.fault("expected an object name, got " + typeName(v));
        return nullptr;
    }
    const auto name = v.get<std::string>();
    SceneObject* o = r.object(name);
    if (!o) r.fault("no object named '" + name + "'");
    return o;
}

Component* bindComponent(const nlohmann::json& v, Resolver& r, const std::string& kind) {
    SceneObject* o = bindObject(v, r);
    // No second fault is needed: either bindObject has reported the name, or the value was null.
    if (!o) return nullptr;
    Component* c = o->component(kind);
    if (!c) r.fault("object '" + o->name() + "' has no " + kind);
    return c;
}

std::vector<const nlohmann::json*> bindList(const nlohmann::json& v, Resolver& r) {
    std::vector<const nlohmann::json*> out;
    if (!v.is_array()) {
        r.fault("expected a list, got " + typeName(v));
        return out;
    }
    // The pointers refer into `v`, so the result may be used only while that JSON value is alive
    // and unchanged.
    for (const auto& e : v) out.push_back(&e);
    return out;
}

}  // namespace detail

// An unknown kind gives null without a fault; reporting it is up to the caller.
std::unique_ptr<Component> Registry::create(std::string_view kind) const {
    auto it = _kinds.find(kind);
    return it == _kinds.end() ? nullptr : it->second.make();
}

const Schema* Registry::schema(std::string_view kind) const {
    auto it = _kinds.find(kind);
    return it == _kinds.end() ? nullptr : it->second.schema;
}

// The names come out sorted, because the map is ordered by kind.
std::vector<std::string> Registry::kinds() const {
    std::vector<std::string> out;
    for (const auto& [k, e] : _kinds) out.push_back(k);
    return out;
}

// Deferred operations are named by text, so a misspelled or renamed one compiles. An empty result
// means that each declared name was found.
std::vector<std::string> Registry::selfCheck() const {
    std::vector<std::string> faults;
    for (const auto& [k, e] : _kinds)
        for (const auto& name : e.schema->deferred)
            if (e.schema->opIndex(name) < 0)
                faults.push_back(k + ": deferred call '" + name + "' names no operation");
    return faults;
}

// Each add also builds the kind's schema on first use. Adding a kind name again replaces its
// entry, so the last registration wins; the order of these lines has no other effect.
void Registry::addEngineKinds(Registry& r) {
    r.add<ImageWidget>();
    r.add<TextLabel>();
    r.add<ButtonWidget>();
    r.add<SliderWidget>();
    r.add<Scrollbar>();
    r.add<EventTrigger>();
    r.add<KeyTrigger>();
    r.add<AnimationPlayer>();
    r.add<SoundSource>();
    r.add<Camera>();
    r.add<ParticleEffect>();
    r.add<DelayedCall>();
    r.add<Fader>();
    r.add<Wobble>();
    r.add<Toast>();
    r.add<Spawner>();
    r.add<Draggable>();
}

}  // namespace engine
