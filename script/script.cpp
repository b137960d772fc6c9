// The walkthrough-script runner.
#include "script/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace script {

namespace {

using engine::Engine;
using engine::SceneObject;
using engine::Vec2;

struct Token {
    std::string text;
    bool quoted = false;
};

struct Line {
    int number = 0;
    std::vector<Token> tokens;
};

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

// Splits a line into words and double-quoted texts (with \" and \\ as escapes).
std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        Token t;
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
            if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                throw Malformed{"text must be followed by a space"};
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return out;
}

std::optional<double> number(const std::string& s) {
    double v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> yesNo(const std::string& s) {
    if (s == "yes" || s == "true") return true;
    if (s == "no" || s == "false") return false;
    return std::nullopt;
}

// The shape every command must have: its words and how many arguments follow.
struct CommandShape {
    const char* name;
    int args;  // after the command word (and after "expect KIND")
};

constexpr CommandShape kCommands[] = {
    {"wait", 1}, {"frames", 1}, {"click", 1}, {"drag", 2}, {"down", 1},
    {"move", 1}, {"up", 1},     {"key", 1},   {"screenshot", 1},
};
constexpr CommandShape kExpects[] = {
    {"log", 1},    {"text", 2},  {"active", 2}, {"field", 2},        {"sprite", 2},
    {"colour", 5}, {"color", 5}, {"scale", 2},  {"interactable", 2},
};

void checkShape(const Line& l) {
    const auto& t = l.tokens;
    if (t[0].quoted) throw Malformed{"a line starts with a command"};
    const std::string& cmd = t[0].text;
    if (cmd == "expect") {
        if (t.size() < 2) throw Malformed{"expect what?"};
        for (const auto& e : kExpects)
            if (t[1].text == e.name) {
                if (static_cast<int>(t.size()) - 2 != e.args)
                    throw Malformed{"expect " + t[1].text + " takes " + std::to_string(e.args) +
                                    " argument(s)"};
                return;
            }
        throw Malformed{"unknown expectation '" + t[1].text + "'"};
    }
    for (const auto& c : kCommands)
        if (cmd == c.name) {
            if (static_cast<int>(t.size()) - 1 != c.args)
                throw Malformed{cmd + " takes " + std::to_string(c.args) + " argument(s)"};
            if (cmd == "wait" && (!number(t[1].text) || *number(t[1].text) < 0))
                throw Malformed{"wait needs seconds, got '" + t[1].text + "'"};
            if (cmd == "frames" &&
                (!number(t[1].text) || *number(t[1].text) < 0 ||
                 *number(t[1].text) != std::floor(*number(t[1].text))))
                throw Malformed{"frames needs a whole number, got '" + t[1].text + "'"};
            return;
        }
    throw Malformed{"unknown command '" + cmd + "'"};
}

class Runner {
public:
    Runner(Engine& e, float fps, const ScriptHooks& hooks) : _e(e), _fps(fps), _hooks(hooks) {}

    // Returns "" or the failed expectation's text.
    std::string run(const Line& l) {
        const auto& t = l.tokens;
        const std::string& cmd = t[0].text;
        if (cmd == "wait") return frames(static_cast<long>(std::llround(*number(t[1].text) * _fps))), "";
        if (cmd == "frames") return frames(static_cast<long>(*number(t[1].text))), "";
        if (cmd == "click") {
            const Vec2 p = point(t[1]);
            _e.pointerMove(p);
            _e.pointerDown(p);
            frames(1);
            _e.pointerUp(p);
            frames(1);
            return "";
        }
        if (cmd == "drag") {
            const Vec2 a = point(t[1]), b = point(t[2]);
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
        if (cmd == "down" || cmd == "move" || cmd == "up") {
            const Vec2 p = point(t[1]);
            if (cmd == "down") _e.pointerDown(p);
            else if (cmd == "move") _e.pointerMove(p);
            else _e.pointerUp(p);
            frames(1);
            return "";
        }
        if (cmd == "key") {
            _e.key(t[1].text);
            frames(1);
            return "";
        }
        if (cmd == "screenshot") {
            std::string error = "screenshots need the window backend";
            if (!_hooks.screenshot || !_hooks.screenshot(t[1].text, error))
                throw Malformed{"screenshot " + t[1].text + ": " + error};
            return "";
        }
        return expect(l);
    }

private:
    void frames(long n) {
        const float dt = 1.0f / _fps;
        for (long i = 0; i < n; ++i) {
            _e.frame(dt);
            if (_hooks.after_frame) _hooks.after_frame();
        }
    }

    engine::Scene& scene() {
        if (!_e.scene()) throw Malformed{"no scene is loaded"};
        return *_e.scene();
    }

    engine::Component& single(const std::string& kind) {
        if (!_e.registry().schema(kind)) throw Malformed{"unknown component kind '" + kind + "'"};
        auto all = scene().all(kind);
        engine::Component* found = scene().single(kind);
        if (!found)
            throw Malformed{all.empty() ? "the scene has no " + kind
                                        : "the scene has several " + kind};
        return *found;
    }

    // Kind.field, read through the kind's schema.
    engine::FieldValue field(const std::string& ref, const engine::FieldDesc** desc = nullptr) {
        const auto dot = ref.find('.');
        if (dot == std::string::npos) throw Malformed{"'" + ref + "' is not Component.field"};
        engine::Component& c = single(ref.substr(0, dot));
        const engine::FieldDesc* f = c.schema().field(ref.substr(dot + 1));
        if (!f) throw Malformed{"unknown field '" + ref + "'"};
        if (desc) *desc = f;
        return f->get(c);
    }

    SceneObject* object(const Token& t) {
        const std::string& s = t.text;
        if (SceneObject* o = scene().find(s)) return o;
        if (s.rfind("op:", 0) == 0) {
            const std::string ref = s.substr(3);
            const auto dot = ref.find('.');
            if (dot == std::string::npos) throw Malformed{"'" + s + "' is not op:Component.operation"};
            const std::string kind = ref.substr(0, dot), op = ref.substr(dot + 1);
            const engine::Schema* schema = _e.registry().schema(kind);
            if (!schema) throw Malformed{"unknown component kind '" + kind + "'"};
            if (!schema->op(op)) throw Malformed{"unknown operation '" + ref + "'"};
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
            throw Malformed{"no object showing whose click runs " + ref};
        }
        if (s.find('.') != std::string::npos && s.find(',') == std::string::npos) {
            const engine::FieldValue v = field(s);
            if (!std::holds_alternative<SceneObject*>(v))
                throw Malformed{"'" + s + "' is not a field that names an object"};
            SceneObject* o = std::get<SceneObject*>(v);
            if (!o) throw Malformed{"'" + s + "' is unbound"};
            return o;
        }
        throw Malformed{"unknown target '" + s + "'"};
    }

    Vec2 point(const Token& t) {
        const auto comma = t.text.find(',');
        if (comma != std::string::npos && !scene().find(t.text)) {
            auto x = number(t.text.substr(0, comma)), y = number(t.text.substr(comma + 1));
            if (!x || !y) throw Malformed{"'" + t.text + "' is not x,y"};
            return {static_cast<float>(*x), static_cast<float>(*y)};
        }
        return object(t)->position();
    }

    std::string expect(const Line& l) {
        const auto& t = l.tokens;
        const std::string& what = t[1].text;
        if (what == "log") {
            const std::size_t n = _e.log().lineCount();
            for (std::size_t i = _log_mark; i < n; ++i)
                if (_e.log().line(i) == t[2].text) {
                    _log_mark = i + 1;
                    return "";
                }
            _log_mark = n;
            return "expected log " + quote(t[2].text) + ", got no such line since the last match";
        }
        if (what == "field") return expectField(t[2].text, t[3]);
        SceneObject* o = object(t[2]);
        const std::string name = t[2].text;
        if (what == "text") {
            const auto* label = o->get<engine::TextLabel>();
            if (!label) return "expected text " + quote(t[3].text) + " on " + name + ", got no text label";
            if (label->text == t[3].text) return "";
            return "expected text " + quote(t[3].text) + " on " + name + ", got " + quote(label->text);
        }
        if (what == "active" || what == "interactable") {
            auto want = yesNo(t[3].text);
            if (!want) throw Malformed{"expected yes or no, got '" + t[3].text + "'"};
            bool got = o->activeInHierarchy();
            if (what == "interactable") {
                const auto* b = o->get<engine::ButtonWidget>();
                if (!b) return "expected interactable " + t[3].text + " on " + name + ", got no button";
                got = b->interactable;
            }
            if (got == *want) return "";
            return "expected " + what + " " + name + " " + t[3].text + ", got " + (got ? "yes" : "no");
        }
        if (what == "sprite") {
            const auto* img = o->get<engine::ImageWidget>();
            if (!img) return "expected sprite " + quote(t[3].text) + " on " + name + ", got no image";
            if (img->sprite == t[3].text) return "";
            return "expected sprite " + quote(t[3].text) + " on " + name + ", got " + quote(img->sprite);
        }
        if (what == "colour" || what == "color") {
            float want[4];
            for (int i = 0; i < 4; ++i) {
                auto v = number(t[3 + i].text);
                if (!v) throw Malformed{"a colour is four reals, got '" + t[3 + i].text + "'"};
                want[i] = static_cast<float>(*v);
            }
            const auto* g = o->get<engine::Graphic>();
            const std::string wanted = fmt(want[0]) + " " + fmt(want[1]) + " " + fmt(want[2]) + " " + fmt(want[3]);
            if (!g) return "expected colour " + wanted + " on " + name + ", got no image or label";
            const float got[4] = {g->colour.r, g->colour.g, g->colour.b, g->colour.a};
            bool ok = true;
            for (int i = 0; i < 4; ++i) ok = ok && std::fabs(got[i] - want[i]) <= 0.005f;
            if (ok) return "";
            return "expected colour " + wanted + " on " + name + ", got " + fmt(got[0]) + " " +
                   fmt(got[1]) + " " + fmt(got[2]) + " " + fmt(got[3]);
        }
        if (what == "scale") {
            auto want = number(t[3].text);
            if (!want) throw Malformed{"a scale is a real, got '" + t[3].text + "'"};
            const Vec2 s = o->localScale();
            if (std::fabs(s.x - *want) <= 0.0005 && std::fabs(s.y - *want) <= 0.0005) return "";
            return "expected scale " + t[3].text + " on " + name + ", got " +
                   (s.x == s.y ? fmt(s.x) : fmt(s.x) + "," + fmt(s.y));
        }
        throw Malformed{"unknown expectation '" + what + "'"};
    }

    std::string expectField(const std::string& ref, const Token& want) {
        const engine::FieldDesc* desc = nullptr;
        const engine::FieldValue v = field(ref, &desc);
        const std::string head = "expected " + ref + " " + (want.quoted ? quote(want.text) : want.text) + ", got ";
        if (std::holds_alternative<bool>(v)) {
            auto w = yesNo(want.text);
            if (!w) throw Malformed{ref + " is a flag: expected yes or no"};
            return std::get<bool>(v) == *w ? "" : head + (std::get<bool>(v) ? "yes" : "no");
        }
        if (std::holds_alternative<int>(v)) {
            auto w = number(want.text);
            if (!w || *w != std::floor(*w)) throw Malformed{ref + " is a whole number"};
            return std::get<int>(v) == static_cast<long long>(*w) ? "" : head + std::to_string(std::get<int>(v));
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
            const Vec2 p = std::get<Vec2>(v);
            const std::string got = fmt(p.x) + "," + fmt(p.y);
            const auto comma = want.text.find(',');
            auto x = comma == std::string::npos ? std::nullopt : number(want.text.substr(0, comma));
            auto y = comma == std::string::npos ? std::nullopt : number(want.text.substr(comma + 1));
            if (!x || !y) throw Malformed{ref + " is a point: expected x,y"};
            return std::fabs(p.x - *x) <= 0.001 && std::fabs(p.y - *y) <= 0.001 ? "" : head + got;
        }
        throw Malformed{ref + " (" + desc->type + ") cannot be compared"};
    }

    Engine& _e;
    float _fps;
    const ScriptHooks& _hooks;
    std::size_t _log_mark = 0;
};

}  // namespace

ScriptResult runScriptText(Engine& engine, const std::string& text, const std::string& file,
                           float fps, const ScriptHooks& hooks) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number_of_line = 0;
    // Every line is checked before the first one runs: a typo late in a long script fails
    // at once instead of after minutes of play.
    while (std::getline(in, raw)) {
        ++number_of_line;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        try {
            Line l{number_of_line, tokenize(raw)};
            checkShape(l);
            lines.push_back(std::move(l));
        } catch (const Malformed& m) {
            return {2, file + ":" + std::to_string(number_of_line) + ": " + m.message};
        }
    }
    if (fps <= 0.0f || !std::isfinite(fps)) return {2, file + ": the frame rate must be positive"};
    Runner runner(engine, fps, hooks);
    for (const Line& l : lines) {
        try {
            const std::string failed = runner.run(l);
            if (!failed.empty()) return {1, file + ":" + std::to_string(l.number) + ": " + failed};
        } catch (const Malformed& m) {
            return {2, file + ":" + std::to_string(l.number) + ": " + m.message};
        }
        if (engine.quitRequested()) break;
    }
    return {0, {}};
}

ScriptResult runScriptFile(Engine& engine, const std::string& path, float fps,
                           const ScriptHooks& hooks) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {2, path + ":0: cannot open the script"};
    std::ostringstream ss;
    ss << in.rdbuf();
    return runScriptText(engine, ss.str(), path, fps, hooks);
}

}  // namespace script
