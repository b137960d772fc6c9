// The walkthrough-script runner: the words of a line, the command table, the checks made
// before the first line runs and the runner that plays the lines.
#include "script/script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <memory>
#include <sstream>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/loader.h"
#include "platform/widgets.h"

namespace script {

namespace {

using engine::Engine;
using engine::FieldDesc;
using engine::FieldValue;
using engine::Registry;
using engine::SceneObject;
using engine::Vec2;

// Raised for a malformed line or an unknown target (status 2).
struct Malformed {
    std::string message;
};

std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string fmt(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Calls `line(number, text)` for every line, a trailing carriage return removed.
template <class F>
void forEachLine(std::string_view text, F&& line) {
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(start, end - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        line(++number, l);
        start = end + 1;
    }
}

// Splits a line into words and double-quoted texts (with \" and \\ as escapes). A word that
// starts with # outside a text starts a comment, which runs to the end of the line and may hold
// anything, quotes included: it is never read as words.
std::vector<Word> tokenize(std::string_view line) {
    std::vector<Word> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Word t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '\\') {
                    if (i >= line.size()) break;
                    const char e = line[i++];
                    if (e != '"' && e != '\\') throw Malformed{"unknown escape \\" + std::string(1, e)};
                    t.text += e;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    t.text += c;
                }
            }
            if (!closed) throw Malformed{"unterminated text"};
            if (i < line.size() && !isSpace(line[i])) throw Malformed{"text must be followed by a space"};
        } else {
            while (i < line.size() && !isSpace(line[i])) t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return out;
}

// A finite number written in full ("nan", "inf" and numbers beyond a double are not).
std::optional<double> number(std::string_view s) {
    double v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> numberIn(std::string_view s, double lo, double hi) {
    const auto v = number(s);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

bool isWhole(double v) { return v == std::floor(v); }

std::optional<bool> yesNo(const std::string& s) {
    if (s == "yes" || s == "true") return true;
    if (s == "no" || s == "false") return false;
    return std::nullopt;
}

// x,y in design pixels, each within kMaxReal so that it converts to a float.
std::optional<Vec2> pointOf(std::string_view s) {
    const auto comma = s.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = numberIn(s.substr(0, comma), -kMaxReal, kMaxReal);
    const auto y = numberIn(s.substr(comma + 1), -kMaxReal, kMaxReal);
    if (!x || !y) return std::nullopt;
    return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

// A target word that is read as Component.field when no object has that name.
bool isFieldTarget(const std::string& s) {
    return s.find('.') != std::string::npos && s.find(',') == std::string::npos;
}

std::string kindOf(const std::string& ref) { return ref.substr(0, ref.find('.')); }

const engine::Schema& schemaOf(const Registry& r, const std::string& kind) {
    const engine::Schema* s = r.schema(kind);
    if (!s) throw Malformed{"unknown component kind '" + kind + "'"};
    return *s;
}

// Component.field: the field's description, or Malformed naming what is unknown.
const FieldDesc& fieldOf(const Registry& r, const std::string& ref) {
    const auto dot = ref.find('.');
    if (dot == std::string::npos) throw Malformed{"'" + ref + "' is not Component.field"};
    const FieldDesc* f = schemaOf(r, ref.substr(0, dot)).field(ref.substr(dot + 1));
    if (!f) throw Malformed{"unknown field '" + ref + "'"};
    return *f;
}

// op:Component.operation: the kind and the operation, or Malformed naming what is unknown.
std::pair<std::string, std::string> opOf(const Registry& r, const std::string& word) {
    const std::string ref = word.substr(3);
    const auto dot = ref.find('.');
    if (dot == std::string::npos) throw Malformed{"'" + word + "' is not op:Component.operation"};
    std::string kind = ref.substr(0, dot), op = ref.substr(dot + 1);
    if (!schemaOf(r, kind).op(op)) throw Malformed{"unknown operation '" + ref + "'"};
    return {std::move(kind), std::move(op)};
}

// The value a field holds on a fresh component of its kind. Its alternative is the kind of
// value the field holds, so the checks before a script runs judge wanted values by the same
// rule as the comparison when the line runs.
FieldValue freshValue(const Registry& r, const std::string& ref, const FieldDesc& f) {
    const std::unique_ptr<engine::Component> c = r.create(kindOf(ref));
    return c ? f.get(*c) : FieldValue{};
}

// Compares a field's value with the wanted word, read as that kind of value: "" when they
// agree, the failure when not; Malformed when the word cannot be such a value.
std::string compareField(const FieldValue& v, const std::string& ref, const FieldDesc& desc,
                         const Word& want) {
    const std::string head =
        "expected " + ref + " " + (want.quoted ? quote(want.text) : want.text) + ", got ";
    if (std::holds_alternative<bool>(v)) {
        auto w = yesNo(want.text);
        if (!w) throw Malformed{ref + " is a flag: expected yes or no"};
        return std::get<bool>(v) == *w ? "" : head + (std::get<bool>(v) ? "yes" : "no");
    }
    if (std::holds_alternative<int>(v)) {
        auto w = number(want.text);
        if (!w || !isWhole(*w)) throw Malformed{ref + " is a whole number"};
        if (*w < INT_MIN || *w > INT_MAX)
            throw Malformed{ref + " is a whole number from " + std::to_string(INT_MIN) + " to " +
                            std::to_string(INT_MAX)};
        return std::get<int>(v) == static_cast<int>(*w) ? "" : head + std::to_string(std::get<int>(v));
    }
    if (std::holds_alternative<float>(v)) {
        auto w = number(want.text);
        if (!w) throw Malformed{ref + " is a real"};
        return std::fabs(std::get<float>(v) - *w) <= 0.001 ? "" : head + fmt(std::get<float>(v));
    }
    if (std::holds_alternative<std::string>(v))
        return std::get<std::string>(v) == want.text ? "" : head + quote(std::get<std::string>(v));
    if (std::holds_alternative<SceneObject*>(v)) {
        const SceneObject* o = std::get<SceneObject*>(v);
        const std::string got = o ? o->name() : "none";
        return got == want.text ? "" : head + got;
    }
    if (std::holds_alternative<Vec2>(v)) {
        const auto w = pointOf(want.text);
        if (!w) throw Malformed{ref + " is a point: expected x,y"};
        const Vec2 p = std::get<Vec2>(v);
        return std::fabs(p.x - w->x) <= 0.001f && std::fabs(p.y - w->y) <= 0.001f
                   ? ""
                   : head + fmt(p.x) + "," + fmt(p.y);
    }
    throw Malformed{ref + " (" + desc.type + ") cannot be compared"};
}

// ---- Checks before the first line runs ----

// What an argument is; each kind has its check before the script runs.
enum class Arg : unsigned char {
    None,     // no argument in this place
    Seconds,  // wait's seconds
    Count,    // a whole number of frames
    Pointer,  // a pointer command's target: an object, x,y, Component.field or op:
    Target,   // an expectation's target: an object, Component.field or op:
    Key,      // the name of a key the backends deliver (engine::kKeyNames)
    Name,     // a file
    Text,     // any text
    Flag,     // yes or no
    Channel,  // a colour channel
    Scale,    // a real
    Field,    // Component.field
    Value,    // the value of the field before it
};

bool knownObject(const Knowledge& k, std::string_view s) {
    if (k.objects->contains(s)) return true;
    const auto hash = s.rfind('#');
    if (hash == std::string_view::npos || hash + 1 == s.size() ||
        s.find_first_not_of("0123456789", hash + 1) != std::string_view::npos)
        return false;
    return k.spawnable.contains(s.substr(0, hash));
}

// A target as the runner resolves it: an object's name first, then (for pointer commands) x,y,
// then op:Component.operation, then Component.field. Nothing is known to be wrong with a
// target while the names of the build's objects are not known.
void checkTarget(const std::string& s, bool pointer, const Knowledge& k) {
    if (!k.objects || knownObject(k, s)) return;
    if (pointer && s.find(',') != std::string::npos) {
        if (!pointOf(s)) throw Malformed{"'" + s + "' is not x,y"};
        return;
    }
    if (s.starts_with("op:")) {
        if (k.registry) opOf(*k.registry, s);
        return;
    }
    if (isFieldTarget(s)) {
        if (!k.registry) return;
        const FieldDesc& f = fieldOf(*k.registry, s);
        if (!std::holds_alternative<SceneObject*>(freshValue(*k.registry, s, f)))
            throw Malformed{"'" + s + "' is not a field that names an object"};
        return;
    }
    throw Malformed{"unknown target '" + s + "'"};
}

void checkValue(const std::string& ref, const Word& want, const Knowledge& k) {
    if (!k.registry) return;
    const FieldDesc& f = fieldOf(*k.registry, ref);
    const FieldValue fresh = freshValue(*k.registry, ref, f);
    compareField(fresh, ref, f, want);  // only whether the wanted word is such a value
    if (std::holds_alternative<SceneObject*>(fresh) && k.objects && want.text != "none" &&
        !knownObject(k, want.text))
        throw Malformed{"unknown object '" + want.text + "'"};
}

std::string keyList() {
    std::string out;
    for (const char* name : engine::kKeyNames) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

void checkArg(Arg kind, const std::vector<Word>& args, std::size_t i, const Knowledge& k) {
    const std::string& w = args[i].text;
    switch (kind) {
        case Arg::None:
        case Arg::Name:
        case Arg::Text: return;
        case Arg::Key:
            for (const char* name : engine::kKeyNames)
                if (w == name) return;
            throw Malformed{"unknown key '" + w + "' (keys: " + keyList() + ")"};
        case Arg::Seconds:
            if (!numberIn(w, 0, HUGE_VAL)) throw Malformed{"wait needs seconds, got '" + w + "'"};
            if (!numberIn(w, 0, kMaxSeconds))
                throw Malformed{"wait needs at most " + std::to_string(static_cast<long long>(kMaxSeconds)) +
                                " seconds, got '" + w + "'"};
            return;
        case Arg::Count:
            if (!numberIn(w, 0, HUGE_VAL) || !isWhole(*number(w)))
                throw Malformed{"frames needs a whole number, got '" + w + "'"};
            if (!numberIn(w, 0, kMaxFrames))
                throw Malformed{"frames needs at most " + std::to_string(static_cast<long long>(kMaxFrames)) +
                                ", got '" + w + "'"};
            return;
        case Arg::Pointer:
        case Arg::Target: return checkTarget(w, kind == Arg::Pointer, k);
        case Arg::Flag:
            if (!yesNo(w)) throw Malformed{"expected yes or no, got '" + w + "'"};
            return;
        case Arg::Channel:
            // Not 0 to 1: the game's own colours go beyond (an alpha of 255 while a notice shows).
            if (!numberIn(w, -kMaxReal, kMaxReal)) throw Malformed{"a colour is four reals, got '" + w + "'"};
            return;
        case Arg::Scale:
            if (!number(w)) throw Malformed{"a scale is a real, got '" + w + "'"};
            return;
        case Arg::Field:
            if (k.registry) fieldOf(*k.registry, w);
            return;
        case Arg::Value: return checkValue(args[i - 1].text, args[i], k);
    }
}

// ---- The runner ----

class Runner {
public:
    Runner(Engine& e, float fps, const ScriptHooks& hooks) : _e(e), _fps(fps), _hooks(hooks) {}

    // Each returns "" or the failed expectation's text; Malformed for what only the running
    // game can tell is wrong (a target not in the scene at that moment, an unbound field).
    std::string wait(const Command& c) {
        frames(std::llround(*number(c.args[0].text) * _fps));
        return "";
    }
    std::string runFrames(const Command& c) {
        frames(static_cast<long long>(*number(c.args[0].text)));
        return "";
    }
    std::string click(const Command& c) {
        const Vec2 p = point(c.args[0]);
        _e.pointerMove(p);
        _e.pointerDown(p);
        frames(1);
        _e.pointerUp(p);
        frames(1);
        return "";
    }
    std::string drag(const Command& c) {
        const Vec2 a = point(c.args[0]), b = point(c.args[1]);
        constexpr int kSteps = 8;
        _e.pointerMove(a);
        _e.pointerDown(a);
        frames(1);
        for (int i = 1; i <= kSteps; ++i) {
            const float u = static_cast<float>(i) / kSteps;
            _e.pointerMove(a + (b - a) * u);
            frames(1);
        }
        _e.pointerUp(b);
        frames(1);
        return "";
    }
    std::string down(const Command& c) { return raw(&Engine::pointerDown, c); }
    std::string move(const Command& c) { return raw(&Engine::pointerMove, c); }
    std::string up(const Command& c) { return raw(&Engine::pointerUp, c); }
    std::string key(const Command& c) {
        _e.key(c.args[0].text);
        frames(1);
        return "";
    }
    std::string screenshot(const Command& c) {
        const std::string& path = c.args[0].text;
        std::string error = "screenshots need the window backend";
        if (!_hooks.screenshot || !_hooks.screenshot(path, error))
            throw Malformed{"screenshot " + path + ": " + error};
        return "";
    }

    std::string expectLog(const Command& c) {
        const std::string& want = c.args[0].text;
        const std::size_t n = _e.log().lineCount();
        for (std::size_t i = _log_mark; i < n; ++i)
            if (_e.log().line(i) == want) {
                _log_mark = i + 1;
                return "";
            }
        _log_mark = n;
        return "expected log " + quote(want) + ", got no such line since the last match";
    }
    std::string expectText(const Command& c) {
        const SceneObject* o = object(c.args[0]);
        const std::string &name = c.args[0].text, &want = c.args[1].text;
        const auto* label = o->get<engine::TextLabel>();
        if (!label) return "expected text " + quote(want) + " on " + name + ", got no text label";
        if (label->text == want) return "";
        return "expected text " + quote(want) + " on " + name + ", got " + quote(label->text);
    }
    std::string expectActive(const Command& c) {
        const SceneObject* o = object(c.args[0]);
        return flag("active", c, o->activeInHierarchy());
    }
    std::string expectInteractable(const Command& c) {
        const SceneObject* o = object(c.args[0]);
        const auto* b = o->get<engine::ButtonWidget>();
        if (!b)
            return "expected interactable " + c.args[1].text + " on " + c.args[0].text + ", got no button";
        return flag("interactable", c, b->interactable);
    }
    std::string expectField(const Command& c) {
        const std::string& ref = c.args[0].text;
        const FieldDesc& desc = fieldOf(_e.registry(), ref);
        return compareField(desc.get(single(kindOf(ref))), ref, desc, c.args[1]);
    }
    std::string expectSprite(const Command& c) {
        const SceneObject* o = object(c.args[0]);
        const std::string &name = c.args[0].text, &want = c.args[1].text;
        const auto* img = o->get<engine::ImageWidget>();
        if (!img) return "expected sprite " + quote(want) + " on " + name + ", got no image";
        if (img->sprite == want) return "";
        return "expected sprite " + quote(want) + " on " + name + ", got " + quote(img->sprite);
    }
    std::string expectColour(const Command& c) {
        const SceneObject* o = object(c.args[0]);
        const std::string& name = c.args[0].text;
        float want[4];
        for (int i = 0; i < 4; ++i) want[i] = static_cast<float>(*number(c.args[1 + i].text));
        const auto* g = o->get<engine::Graphic>();
        const std::string wanted =
            fmt(want[0]) + " " + fmt(want[1]) + " " + fmt(want[2]) + " " + fmt(want[3]);
        if (!g) return "expected colour " + wanted + " on " + name + ", got no image or label";
        const float got[4] = {g->colour.r, g->colour.g, g->colour.b, g->colour.a};
        bool ok = true;
        for (int i = 0; i < 4; ++i) ok = ok && std::fabs(got[i] - want[i]) <= 0.005f;
        if (ok) return "";
        return "expected colour " + wanted + " on " + name + ", got " + fmt(got[0]) + " " + fmt(got[1]) +
               " " + fmt(got[2]) + " " + fmt(got[3]);
    }
    std::string expectScale(const Command& c) {
        const SceneObject* o = object(c.args[0]);
        const double want = *number(c.args[1].text);
        const Vec2 s = o->localScale();
        if (std::fabs(s.x - want) <= 0.0005 && std::fabs(s.y - want) <= 0.0005) return "";
        return "expected scale " + c.args[1].text + " on " + c.args[0].text + ", got " +
               (s.x == s.y ? fmt(s.x) : fmt(s.x) + "," + fmt(s.y));
    }

private:
    void frames(long long n) {
        const float dt = 1.0f / _fps;
        // A game that has quit plays no more frames, in a window or not.
        for (long long i = 0; i < n && !_e.quitRequested(); ++i) {
            _e.frame(dt);
            if (_hooks.after_frame) _hooks.after_frame();
        }
    }

    std::string raw(void (Engine::*event)(Vec2), const Command& c) {
        (_e.*event)(point(c.args[0]));
        frames(1);
        return "";
    }

    std::string flag(const std::string& what, const Command& c, bool got) {
        const std::string& want = c.args[1].text;
        if (got == *yesNo(want)) return "";
        return "expected " + what + " " + c.args[0].text + " " + want + ", got " + (got ? "yes" : "no");
    }

    engine::Scene& scene() {
        if (!_e.scene()) throw Malformed{"no scene is loaded"};
        return *_e.scene();
    }

    engine::Component& single(const std::string& kind) {
        engine::Component* found = scene().single(kind);
        if (!found)
            throw Malformed{scene().all(kind).empty() ? "the scene has no " + kind
                                                      : "the scene has several " + kind};
        return *found;
    }

    SceneObject* object(const Word& t) {
        const std::string& s = t.text;
        if (SceneObject* o = scene().find(s)) return o;
        if (s.starts_with("op:")) {
            const auto [kind, op] = opOf(_e.registry(), s);
            const auto& order = scene().ordered();
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                SceneObject* o = *it;
                if (!o->activeInHierarchy()) continue;
                const auto* b = o->get<engine::ButtonWidget>();
                const auto* tr = o->get<engine::EventTrigger>();
                if ((b && b->interactable && engine::bindsOp(b->click, kind, op)) ||
                    (tr && engine::bindsOp(tr->tap, kind, op)))
                    return o;
            }
            throw Malformed{"no object showing whose click runs " + s.substr(3)};
        }
        if (isFieldTarget(s)) {
            const FieldDesc& desc = fieldOf(_e.registry(), s);
            const FieldValue v = desc.get(single(kindOf(s)));
            if (!std::holds_alternative<SceneObject*>(v))
                throw Malformed{"'" + s + "' is not a field that names an object"};
            SceneObject* o = std::get<SceneObject*>(v);
            if (!o) throw Malformed{"'" + s + "' is unbound"};
            return o;
        }
        throw Malformed{"unknown target '" + s + "'"};
    }

    Vec2 point(const Word& t) {
        if (t.text.find(',') != std::string::npos && !scene().find(t.text)) {
            const auto p = pointOf(t.text);
            if (!p) throw Malformed{"'" + t.text + "' is not x,y"};
            return *p;
        }
        return object(t)->position();
    }

    Engine& _e;
    float _fps;
    const ScriptHooks& _hooks;
    std::size_t _log_mark = 0;
};

// The commands: the words that name one, what each argument is (which gives its arity) and
// what runs it. The checks before the first line and the runner both read this one table.
struct Row {
    std::string_view name;  // the command word, or "expect KIND"
    std::array<Arg, 5> args;
    std::string (Runner::*run)(const Command&);

    constexpr int arity() const {
        int n = 0;
        while (n < static_cast<int>(args.size()) && args[n] != Arg::None) ++n;
        return n;
    }
};

using A = Arg;
constexpr Row kRows[] = {
    {"wait", {A::Seconds}, &Runner::wait},
    {"frames", {A::Count}, &Runner::runFrames},
    {"click", {A::Pointer}, &Runner::click},
    {"drag", {A::Pointer, A::Pointer}, &Runner::drag},
    {"down", {A::Pointer}, &Runner::down},
    {"move", {A::Pointer}, &Runner::move},
    {"up", {A::Pointer}, &Runner::up},
    {"key", {A::Key}, &Runner::key},
    {"screenshot", {A::Name}, &Runner::screenshot},
    {"expect log", {A::Text}, &Runner::expectLog},
    {"expect text", {A::Target, A::Text}, &Runner::expectText},
    {"expect active", {A::Target, A::Flag}, &Runner::expectActive},
    {"expect field", {A::Field, A::Value}, &Runner::expectField},
    {"expect sprite", {A::Target, A::Text}, &Runner::expectSprite},
    {"expect colour", {A::Target, A::Channel, A::Channel, A::Channel, A::Channel}, &Runner::expectColour},
    {"expect color", {A::Target, A::Channel, A::Channel, A::Channel, A::Channel}, &Runner::expectColour},
    {"expect scale", {A::Target, A::Scale}, &Runner::expectScale},
    {"expect interactable", {A::Target, A::Flag}, &Runner::expectInteractable},
};

// A value argument judges the field named just before it.
constexpr bool valuesFollowFields() {
    for (const Row& r : kRows)
        for (std::size_t i = 0; i < r.args.size(); ++i)
            if (r.args[i] == Arg::Value && (i == 0 || r.args[i - 1] != Arg::Field)) return false;
    return true;
}
static_assert(valuesFollowFields());

// The line's command: its row and its arguments, or Malformed for a wrong shape.
Command commandOf(int line, std::vector<Word> words) {
    if (words[0].quoted) throw Malformed{"a line starts with a command"};
    const bool expect = words[0].text == "expect";
    if (expect && words.size() < 2) throw Malformed{"expect what?"};
    const std::size_t head = expect ? 2 : 1;
    const std::string name = expect ? "expect " + words[1].text : words[0].text;
    for (std::size_t r = 0; r < std::size(kRows); ++r) {
        if (kRows[r].name != name) continue;
        const int given = static_cast<int>(words.size() - head);
        if (given != kRows[r].arity())
            throw Malformed{name + " takes " + std::to_string(kRows[r].arity()) + " argument(s)"};
        Command c;
        c.line = line;
        c.row = static_cast<int>(r);
        c.name = name;
        c.args.assign(std::make_move_iterator(words.begin() + static_cast<std::ptrdiff_t>(head)),
                      std::make_move_iterator(words.end()));
        return c;
    }
    throw Malformed{expect ? "unknown expectation '" + words[1].text + "'"
                           : "unknown command '" + name + "'"};
}

std::string at(const std::string& file, int line, const std::string& message) {
    return file + ":" + std::to_string(line) + ": " + message;
}

}  // namespace

ParsedScript parseScript(std::string_view text, const std::string& file, const Knowledge& known) {
    ParsedScript out;
    out.file = file;
    // Every line is checked before the first one runs: a typo late in a long script fails at
    // once instead of after minutes of play.
    forEachLine(text, [&](int line, std::string_view raw) {
        if (!out.error.empty()) return;
        try {
            std::vector<Word> words = tokenize(raw);
            if (words.empty()) return;
            Command c = commandOf(line, std::move(words));
            const Row& row = kRows[c.row];
            for (std::size_t i = 0; i < c.args.size(); ++i) checkArg(row.args[i], c.args, i, known);
            out.commands.push_back(std::move(c));
        } catch (const Malformed& m) {
            out.error = at(file, line, m.message);
        }
    });
    if (!out.error.empty()) out.commands.clear();
    return out;
}

Knowledge knowledgeOf(Engine& engine) {
    Knowledge k;
    k.registry = &engine.registry();
    k.objects.emplace();
    auto add = [&k](engine::Scene& s) {
        for (const SceneObject* o : s.ordered()) k.objects->insert(o->name());
        for (const auto& [name, t] : s.templates())
            for (const nlohmann::json& j : t.objects)
                if (j.contains("name") && j["name"].is_string()) {
                    k.objects->insert(j["name"].get<std::string>());
                    k.spawnable.insert(j["name"].get<std::string>());
                }
    };
    if (engine.scene()) add(*engine.scene());
    // A walkthrough may go on from its first scene into others of the build.
    for (const std::string& path : engine.buildScenes()) {
        if (engine.scene() && engine.scene()->file() == path) continue;
        engine::LoadResult r = engine::SceneLoader::loadFile(path, engine.registry());
        if (r.scene) add(*r.scene);
    }
    return k;
}

ScriptResult runScript(Engine& engine, const ParsedScript& parsed, float fps, const ScriptHooks& hooks) {
    if (!parsed.error.empty()) return {2, parsed.error};
    if (!(fps > 0.0f && fps <= kMaxFps))
        return {2, parsed.file + ": the frame rate must be above 0 and at most " +
                       std::to_string(static_cast<int>(kMaxFps))};
    Runner runner(engine, fps, hooks);
    for (std::size_t i = 0; i < parsed.commands.size(); ++i) {
        const Command& c = parsed.commands[i];
        try {
            const std::string failed = (runner.*kRows[c.row].run)(c);
            if (!failed.empty()) return {1, at(parsed.file, c.line, failed)};
        } catch (const Malformed& m) {
            return {2, at(parsed.file, c.line, m.message)};
        }
        // A game that quits leaves the lines after this one unplayed: the script did not
        // show what they expect, so it fails on the first of them.
        if (engine.quitRequested() && i + 1 < parsed.commands.size())
            return {1, at(parsed.file, parsed.commands[i + 1].line,
                          "expected this line to run, got the game quit at line " + std::to_string(c.line))};
    }
    return {0, {}};
}

ScriptResult runScriptText(Engine& engine, const std::string& text, const std::string& file, float fps,
                           const ScriptHooks& hooks) {
    return runScript(engine, parseScript(text, file, knowledgeOf(engine)), fps, hooks);
}

ScriptResult runScriptFile(Engine& engine, const std::string& path, float fps, const ScriptHooks& hooks) {
    std::string error;
    const auto text = engine::readBoundedFile(path, engine::kMaxScriptBytes, error);
    if (!text) return {2, path + ":0: " + error};
    return runScriptText(engine, *text, path, fps, hooks);
}

std::string headerOf(std::string_view text, std::string_view tag) {
    const std::string prefix = "# " + std::string(tag) + ":";
    std::optional<std::string> value;
    forEachLine(text, [&](int, std::string_view line) {
        if (value || !line.starts_with(prefix)) return;
        line.remove_prefix(prefix.size());
        while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
        while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
        value = std::string(line);
    });
    return value.value_or("");
}

std::string sceneOf(std::string_view text) {
    const std::string scene = headerOf(text, "scene");
    return scene.empty() ? kDefaultScene : scene;
}

std::string sceneOfFile(const std::string& path) {
    std::string error;
    const auto text = engine::readBoundedFile(path, engine::kMaxScriptBytes, error);
    return text ? sceneOf(*text) : kDefaultScene;
}

}  // namespace script
