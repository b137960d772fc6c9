// The runner that plays a parsed walkthrough on the engine, and the command table it runs
// from.
#include "script/runner.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/widgets.h"
#include "script/fields.h"
#include "script/words.h"

namespace script {

namespace detail {

using engine::Engine;
using engine::FieldDesc;
using engine::FieldValue;
using engine::SceneObject;
using engine::Vec2;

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
        return expectShown(c, "text", "no text label", &engine::TextLabel::text);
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
        return expectShown(c, "sprite", "no image", &engine::ImageWidget::sprite);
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

    // The text a widget of the target shows (a label's text, an image's sprite) against the
    // wanted one.
    template <class W>
    std::string expectShown(const Command& c, const char* what, const char* missing, std::string W::*shown) {
        const SceneObject* o = object(c.args[0]);
        const std::string head = "expected " + std::string(what) + " " + quote(c.args[1].text) + " on " +
                                 c.args[0].text + ", got ";
        const auto* w = o->get<W>();
        if (!w) return head + missing;
        return w->*shown == c.args[1].text ? "" : head + quote(w->*shown);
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

// The commands: the words that name one, what each argument is and what runs it.
using A = Arg;
constexpr CommandRow kRows[] = {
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
    for (const CommandRow& r : kRows)
        for (std::size_t i = 0; i < r.args.size(); ++i)
            if (r.args[i] == Arg::Value && (i == 0 || r.args[i - 1] != Arg::Field)) return false;
    return true;
}
static_assert(valuesFollowFields());

std::span<const CommandRow> commandRows() { return kRows; }

}  // namespace detail

using namespace detail;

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

}  // namespace script
