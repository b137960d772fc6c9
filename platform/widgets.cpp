// The engine's own components and their schema tables.
#include "platform/widgets.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/scene.h"

namespace engine {

void runBindings(const Bindings& bindings) {
    for (const Binding& b : bindings) {
        if (!b.target) continue;
        const auto& ops = b.target->schema().ops;
        if (b.op >= 0 && b.op < static_cast<int>(ops.size())) ops[b.op].call(*b.target, b.arg);
    }
}

bool bindsOp(const Bindings& bindings, std::string_view kind, std::string_view op) {
    for (const Binding& b : bindings)
        if (b.target && b.target->kind() == kind && b.op >= 0 &&
            b.target->schema().ops[b.op].name == op)
            return true;
    return false;
}

namespace {

void bindOne(Bindings& out, const nlohmann::json& v, Resolver& r) {
    const nlohmann::json* op_json = nullptr;
    if (v.is_string()) op_json = &v;
    else if (v.is_object() && v.contains("op")) op_json = &v["op"];
    if (!op_json || !op_json->is_string())
        return r.fault("a binding is \"Kind.operation\" or {\"op\": \"Kind.operation\", ...}");
    if (v.is_object())
        for (const auto& [key, val] : v.items())
            if (key != "op" && key != "object" && key != "arg")
                return r.fault("unknown key '" + key + "' in a binding");
    const std::string text = op_json->get<std::string>();
    const auto dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        return r.fault("binding '" + text + "' is not \"Kind.operation\"");
    const std::string kind = text.substr(0, dot), op = text.substr(dot + 1);

    Component* target = nullptr;
    if (v.is_object() && v.contains("object")) {
        target = detail::bindComponent(v["object"], r, kind);
        if (!target) return;
    } else {
        auto all = r.scene().all(kind);
        if (all.empty()) return r.fault("binding '" + text + "': the scene has no " + kind);
        if (all.size() > 1)
            return r.fault("binding '" + text + "': the scene has several " + kind +
                           "; name the object");
        target = all.front();
    }
    const int index = target->schema().opIndex(op);
    if (index < 0) return r.fault("unknown operation '" + op + "' of " + kind);
    const OpDesc& d = target->schema().ops[index];

    Binding b{target, index, {}};
    const bool has_arg = v.is_object() && v.contains("arg");
    if (d.arg != ArgKind::None && !has_arg)
        return r.fault("operation '" + text + "' takes an argument");
    if (d.arg == ArgKind::None && has_arg)
        return r.fault("operation '" + text + "' takes no argument");
    if (has_arg) {
        const auto& a = v["arg"];
        switch (d.arg) {
            case ArgKind::Int: {
                int x = 0;
                detail::bindInt(x, a, r);
                b.arg = x;
                break;
            }
            case ArgKind::Real: {
                float x = 0;
                detail::bindReal(x, a, r);
                b.arg = x;
                break;
            }
            case ArgKind::Text: {
                std::string x;
                detail::bindText(x, a, r);
                b.arg = x;
                break;
            }
            case ArgKind::Object: b.arg = detail::bindObject(a, r); break;
            case ArgKind::Component: b.arg = detail::bindComponent(a, r, d.arg_kind); break;
            case ArgKind::None: break;
        }
    }
    if (d.check_arg && has_arg)
        r.later([&d, target, arg = b.arg](Resolver& r) {
            if (const std::string why = d.check_arg(*target, arg); !why.empty()) r.fault(why);
        });
    out.push_back(std::move(b));
}

template <class C>
auto bindingsField(Bindings C::*m) {
    return [m](C& c, const nlohmann::json& v, Resolver& r) {
        (c.*m).clear();
        if (!v.is_array()) return bindOne(c.*m, v, r);
        for (const auto& e : v) bindOne(c.*m, e, r);
    };
}

}  // namespace

void bindBindings(Bindings& out, const nlohmann::json& v, Resolver& r) {
    out.clear();
    if (!v.is_array()) return bindOne(out, v, r);
    for (const auto& e : v) bindOne(out, e, r);
}

const Schema& ImageWidget::schemaTable() {
    static const Schema s = SchemaOf<ImageWidget>("ImageWidget")
                                .field("sprite", &ImageWidget::sprite)
                                .assetName()
                                .field("colour", &ImageWidget::colour)
                                .field("raycast", &ImageWidget::raycast)
                                .field("preserveAspect", &ImageWidget::preserveAspect)
                                .field("panel", &ImageWidget::panel)
                                .build();
    return s;
}

const Schema& TextLabel::schemaTable() {
    static const Schema s = SchemaOf<TextLabel>("TextLabel")
                                .field("text", &TextLabel::text)
                                .field("colour", &TextLabel::colour)
                                .field("fontSize", &TextLabel::fontSize)
                                .within(kMinFontSize, kMaxFontSize)
                                .choice("align", &TextLabel::align, kTextAlignNames)
                                .field("raycast", &TextLabel::raycast)
                                .build();
    return s;
}

const Schema& ButtonWidget::schemaTable() {
    static const Schema s = SchemaOf<ButtonWidget>("ButtonWidget")
                                .field("interactable", &ButtonWidget::interactable)
                                .custom("click", "bindings", bindingsField(&ButtonWidget::click))
                                .build();
    return s;
}

const Schema& SliderWidget::schemaTable() {
    static const Schema s = SchemaOf<SliderWidget>("SliderWidget")
                                .field("minValue", &SliderWidget::minValue)
                                .field("maxValue", &SliderWidget::maxValue)
                                .field("wholeNumbers", &SliderWidget::wholeNumbers)
                                .field("vertical", &SliderWidget::vertical)
                                .field("value", &SliderWidget::value)
                                .field("handle", &SliderWidget::handle)
                                .field("interactable", &SliderWidget::interactable)
                                .custom("changed", "bindings", bindingsField(&SliderWidget::changed))
                                .op("setValue", &SliderWidget::setValue)
                                .build();
    return s;
}

void SliderWidget::Awake() {
    setValue(value);
}

void SliderWidget::setValue(float v) {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed_now = v != value;
    value = v;
    placeHandle();
    if (changed_now) runBindings(changed);
}

void SliderWidget::setFromPointer(Vec2 world) {
    if (!interactable || !object()) return;
    const Vec2 local = object()->worldTransform().inverse().apply(world);
    const Vec2 size = object()->size();
    float t = 0.5f;
    // Vertical sliders grow upwards: screen y runs down.
    if (vertical) t = size.y > 0 ? 0.5f - local.y / size.y : 0.5f;
    else t = size.x > 0 ? 0.5f + local.x / size.x : 0.5f;
    setValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void SliderWidget::placeHandle() {
    if (!handle || !object() || handle->parent() != object()) return;
    const float span = maxValue - minValue;
    const float t = span != 0.0f ? (value - minValue) / span : 0.0f;
    const Vec2 size = object()->size();
    if (vertical) handle->setLocalPosition({0.0f, (0.5f - t) * size.y});
    else handle->setLocalPosition({(t - 0.5f) * size.x, 0.0f});
}

const Schema& Scrollbar::schemaTable() {
    static const Schema s = SchemaOf<Scrollbar>("Scrollbar")
                                .field("value", &Scrollbar::value)
                                .field("barSize", &Scrollbar::barSize)
                                .field("vertical", &Scrollbar::vertical)
                                .op("setValue", &Scrollbar::setValue)
                                .build();
    return s;
}

const Schema& EventTrigger::schemaTable() {
    static const Schema s = SchemaOf<EventTrigger>("EventTrigger")
                                .custom("tap", "bindings", bindingsField(&EventTrigger::tap))
                                .custom("drag", "bindings", bindingsField(&EventTrigger::drag))
                                .custom("drop", "bindings", bindingsField(&EventTrigger::drop))
                                .custom("enter", "bindings", bindingsField(&EventTrigger::enter))
                                .custom("over", "bindings", bindingsField(&EventTrigger::over))
                                .custom("exit", "bindings", bindingsField(&EventTrigger::exit))
                                .custom("down", "bindings", bindingsField(&EventTrigger::down))
                                .build();
    return s;
}

const Schema& KeyTrigger::schemaTable() {
    static const Schema s = SchemaOf<KeyTrigger>("KeyTrigger")
                                .field("key", &KeyTrigger::key)
                                .oneOf(kKeyNames)
                                .custom("press", "bindings", bindingsField(&KeyTrigger::press))
                                .build();
    return s;
}

namespace {

bool parseTrackProp(const std::string& s, AnimTrack::Prop& out) {
    static const std::pair<const char*, AnimTrack::Prop> kProps[] = {
        {"position", AnimTrack::Prop::Position}, {"rotation", AnimTrack::Prop::Rotation},
        {"scale", AnimTrack::Prop::Scale},       {"opacity", AnimTrack::Prop::Opacity},
        {"active", AnimTrack::Prop::Active},     {"sprite", AnimTrack::Prop::Sprite},
    };
    for (const auto& [name, prop] : kProps)
        if (s == name) {
            out = prop;
            return true;
        }
    return false;
}

// clips: {"State": {"length": s, "loop": b, "tracks": [{"object": NAME, "property": P,
//          "keys": [[t, value], ...]}], "events": [{"time": t, "run": [bindings]}]}}
void bindClips(AnimationPlayer& a, const nlohmann::json& v, Resolver& r) {
    if (!v.is_object()) return r.fault("clips: expected an object of named states");
    for (const auto& [name, cj] : v.items()) {
        const std::string where = "clip '" + name + "': ";
        if (!cj.is_object()) return r.fault(where + "expected an object");
        AnimClip clip;
        for (const auto& [key, val] : cj.items())
            if (key != "length" && key != "loop" && key != "tracks" && key != "events")
                return r.fault(where + "unknown key '" + key + "'");
        if (!cj.contains("length") || !detail::number(cj["length"], clip.length) || clip.length <= 0)
            return r.fault(where + "needs a positive length");
        if (cj.contains("loop")) detail::bindBool(clip.loop, cj["loop"], r);
        if (cj.contains("tracks")) {
            if (!cj["tracks"].is_array()) return r.fault(where + "tracks: expected a list");
            for (const auto& tj : cj["tracks"]) {
                AnimTrack t{AnimTrack::Prop::Position, nullptr, {}};
                if (!tj.is_object() || !tj.contains("property") || !tj["property"].is_string() ||
                    !parseTrackProp(tj["property"].get<std::string>(), t.prop))
                    return r.fault(where + "a track needs a property: position, rotation, scale, "
                                           "opacity, active or sprite");
                t.target = tj.contains("object") ? detail::bindObject(tj["object"], r) : a.object();
                if (!t.target) return;
                if (!tj.contains("keys") || !tj["keys"].is_array() || tj["keys"].empty())
                    return r.fault(where + "a track needs a list of keys [time, value]");
                for (const auto& kj : tj["keys"]) {
                    AnimKey k;
                    if (!kj.is_array() || kj.size() != 2 || !detail::number(kj[0], k.t))
                        return r.fault(where + "a key is [time, value], got " + detail::shown(kj));
                    const auto& val = kj[1];
                    const bool two = t.prop == AnimTrack::Prop::Position ||
                                     t.prop == AnimTrack::Prop::Scale;
                    if (t.prop == AnimTrack::Prop::Sprite) {
                        if (!val.is_string()) return r.fault(where + "a sprite key needs a name");
                        k.text = val.get<std::string>();
                        if (!k.text.empty() && !isPlainAssetName(k.text))
                            return r.fault(where + "sprite '" + k.text + "' is not a plain file name");
                    } else if (t.prop == AnimTrack::Prop::Active) {
                        if (!val.is_boolean()) return r.fault(where + "an active key needs true/false");
                        k.x = val.get<bool>() ? 1.0f : 0.0f;
                    } else if (two && val.is_array() && val.size() == 2 &&
                               detail::number(val[0], k.x) && detail::number(val[1], k.y)) {
                    } else if (t.prop != AnimTrack::Prop::Position && detail::number(val, k.x)) {
                        k.y = k.x;
                    } else {
                        return r.fault(where + "bad key value " + detail::shown(val));
                    }
                    t.keys.push_back(std::move(k));
                }
                std::stable_sort(t.keys.begin(), t.keys.end(),
                                 [](const AnimKey& x, const AnimKey& y) { return x.t < y.t; });
                clip.tracks.push_back(std::move(t));
            }
        }
        if (cj.contains("events")) {
            if (!cj["events"].is_array()) return r.fault(where + "events: expected a list");
            for (const auto& ej : cj["events"]) {
                AnimEvent e;
                if (!ej.is_object() || !ej.contains("time") || !detail::number(ej["time"], e.t) ||
                    !ej.contains("run"))
                    return r.fault(where + "an event is {\"time\": t, \"run\": [bindings]}");
                bindBindings(e.run, ej["run"], r);
                clip.events.push_back(std::move(e));
            }
        }
        a.clips[name] = std::move(clip);
    }
}

}  // namespace

const Schema& AnimationPlayer::schemaTable() {
    static const Schema s = SchemaOf<AnimationPlayer>("AnimationPlayer")
                                .custom("clips", "animation clips", bindClips)
                                .field("autoplay", &AnimationPlayer::autoplay)
                                .check([](const AnimationPlayer& a, Resolver& r) {
                                    r.later([&a](Resolver& r) {
                                        if (!a.autoplay.empty() && !a.clips.contains(a.autoplay))
                                            r.fault("no state '" + a.autoplay + "' among the clips");
                                    });
                                })
                                .state("state", &AnimationPlayer::state)
                                .state("playing", &AnimationPlayer::playing)
                                .op("Play", &AnimationPlayer::Play)
                                .checkArg([](const AnimationPlayer& a, const OpArg& arg) {
                                    const auto* state = std::get_if<std::string>(&arg);
                                    if (!state || a.clips.contains(*state)) return std::string();
                                    return "no state '" + *state + "' on the AnimationPlayer of '" +
                                           a.object()->name() + "'";
                                })
                                .build();
    return s;
}

void AnimationPlayer::Start() {
    if (!autoplay.empty()) Play(autoplay);
}

void AnimationPlayer::Play(const std::string& name) {
    auto it = clips.find(name);
    if (it == clips.end()) {
        log("AnimationPlayer: no state '" + name + "'");
        return;
    }
    state = name;
    time = 0.0f;
    playing = true;
    apply(it->second, 0.0f);
}

void AnimationPlayer::step(float dt) {
    if (!playing) return;
    auto it = clips.find(state);
    if (it == clips.end()) {
        playing = false;
        return;
    }
    const AnimClip& clip = it->second;
    const float before = time;
    time += dt;
    // Events whose time falls in (before, time], wrapping once for a looping clip.
    auto fire = [&](float from, float to) {
        for (const AnimEvent& e : clip.events)
            if (e.t > from && e.t <= to) runBindings(e.run);
    };
    if (time >= clip.length) {
        if (clip.loop) {
            fire(before, clip.length);
            time = std::fmod(time, clip.length);
            fire(-1.0f, time);
        } else {
            fire(before, clip.length);
            time = clip.length;
            playing = false;
        }
    } else {
        fire(before == 0.0f ? -1.0f : before, time);
    }
    apply(clip, time);
}

namespace {

bool interpolates(AnimTrack::Prop p) { return p != AnimTrack::Prop::Active && p != AnimTrack::Prop::Sprite; }

}  // namespace

double AnimationPlayer::untilChange() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (!playing) return kNever;
    auto it = clips.find(state);
    if (it == clips.end()) return 0.0;  // the next step stops it
    const AnimClip& clip = it->second;
    // The loop's wrap or the clip's end, where a frame must see the clip through.
    double until = std::max(0.0, static_cast<double>(clip.length) - time);
    for (const AnimTrack& tr : clip.tracks) {
        if (!tr.target || tr.keys.empty()) continue;
        // The first key after t, as apply() finds the pair around t.
        std::size_t i = 0;
        while (i < tr.keys.size() && tr.keys[i].t <= time) ++i;
        if (i == tr.keys.size()) continue;  // the last key holds
        const AnimKey& next = tr.keys[i];
        if (i > 0 && interpolates(tr.prop)) {
            const AnimKey& k0 = tr.keys[i - 1];
            if (k0.x != next.x || k0.y != next.y) return 0.0;
        }
        until = std::min(until, static_cast<double>(next.t) - time);
    }
    for (const AnimEvent& e : clip.events)
        if (e.t > time) until = std::min(until, static_cast<double>(e.t) - time);
    return until;
}

void AnimationPlayer::apply(const AnimClip& clip, float t) {
    for (const AnimTrack& tr : clip.tracks) {
        if (!tr.target || tr.keys.empty()) continue;
        // The key pair around t; before the first key the first holds, after the last the last.
        std::size_t i = 0;
        while (i + 1 < tr.keys.size() && tr.keys[i + 1].t <= t) ++i;
        const AnimKey& k0 = tr.keys[i];
        const AnimKey& k1 = i + 1 < tr.keys.size() ? tr.keys[i + 1] : k0;
        float u = 0.0f;
        if (&k1 != &k0 && k1.t > k0.t) u = std::clamp((t - k0.t) / (k1.t - k0.t), 0.0f, 1.0f);
        if (t < k0.t) u = 0.0f;
        const float x = k0.x + (k1.x - k0.x) * u, y = k0.y + (k1.y - k0.y) * u;
        switch (tr.prop) {
            case AnimTrack::Prop::Position: tr.target->setLocalPosition({x, y}); break;
            case AnimTrack::Prop::Rotation: tr.target->setLocalRotation(x); break;
            case AnimTrack::Prop::Scale: tr.target->setLocalScale({x, y}); break;
            case AnimTrack::Prop::Opacity:
                if (auto* g = tr.target->get<Graphic>()) g->colour.a = x;
                break;
            case AnimTrack::Prop::Active: tr.target->setActive(k0.x != 0.0f); break;
            case AnimTrack::Prop::Sprite:
                if (auto* img = tr.target->get<ImageWidget>()) img->sprite = k0.text;
                break;
        }
    }
}

const Schema& SoundSource::schemaTable() {
    static const Schema s = SchemaOf<SoundSource>("SoundSource")
                                .field("clip", &SoundSource::clip)
                                .assetName()
                                .field("mixer", &SoundSource::mixer)
                                .check([](const SoundSource& s, Resolver& r) {
                                    if (r.scene().mixer(s.mixer)) return;
                                    std::vector<std::string> names;
                                    for (const Mixer& m : r.scene().mixers()) names.push_back(m.name);
                                    r.fault("no mixer '" + s.mixer + "' in the scene" +
                                            (names.empty() ? std::string(" (it declares none)")
                                                           : "; expected " + detail::choiceList(names)));
                                })
                                .field("volume", &SoundSource::volume)
                                .field("loop", &SoundSource::loop)
                                .field("playOnStart", &SoundSource::playOnStart)
                                .op("Play", &SoundSource::Play)
                                .op("Stop", &SoundSource::Stop)
                                .build();
    return s;
}

void SoundSource::Start() {
    if (playOnStart) Play();
}

void SoundSource::Play() {
    if (Engine* e = engine()) e->play(*this);
}

void SoundSource::Stop() {
    if (Engine* e = engine()) e->stop(*this);
}

const Schema& Camera::schemaTable() {
    static const Schema s = SchemaOf<Camera>("Camera").build();
    return s;
}

Vec2 Camera::screenToWorld(Vec2 screen, float) const { return screen; }

const Schema& ParticleEffect::schemaTable() {
    static const Schema s = SchemaOf<ParticleEffect>("ParticleEffect")
                                .field("sprite", &ParticleEffect::sprite)
                                .assetName()
                                .field("count", &ParticleEffect::count)
                                .field("radius", &ParticleEffect::radius)
                                .field("speed", &ParticleEffect::speed)
                                .build();
    return s;
}

const Schema& DelayedCall::schemaTable() {
    static const Schema s = SchemaOf<DelayedCall>("DelayedCall")
                                .field("delay", &DelayedCall::delay)
                                .custom("run", "bindings", bindingsField(&DelayedCall::run))
                                .op("Begin", &DelayedCall::Begin)
                                .op("Fire", &DelayedCall::Fire)
                                .defers("Fire")
                                .build();
    return s;
}

void DelayedCall::Begin() {
    if (Engine* e = engine()) e->schedule(*this, "Fire", delay);
}

void DelayedCall::Fire() {
    // A call whose bindings fire it again (itself, or through other calls) would recurse until
    // the stack ran out: the inner Fire is skipped. The loader refuses such a scene; this holds
    // for calls that code binds at run time. Only pointers are compared, so a binding that
    // destroys this call's object leaves nothing here to read.
    thread_local std::vector<const DelayedCall*> firing;
    if (std::find(firing.begin(), firing.end(), this) != firing.end()) {
        log("DelayedCall '" + (object() ? object()->name() : std::string()) +
            "': Fire skipped, it is already running (its bindings fire it again)");
        return;
    }
    firing.push_back(this);
    runBindings(run);
    firing.pop_back();
}

const Schema& Fader::schemaTable() {
    static const Schema s = SchemaOf<Fader>("Fader")
                                .field("target", &Fader::target)
                                .field("to", &Fader::to)
                                .field("duration", &Fader::duration)
                                .field("realTime", &Fader::realTime)
                                .op("Begin", &Fader::Begin)
                                .build();
    return s;
}

void Fader::Begin() {
    Engine* e = engine();
    Graphic* g = target ? target->get<Graphic>() : nullptr;
    if (e && g) e->fade(*g, to, duration, realTime);
}

const Schema& Draggable::schemaTable() {
    static const Schema s = SchemaOf<Draggable>("Draggable")
                                .state("drops", &Draggable::drops)
                                .op("Follow", &Draggable::Follow)
                                .op("Home", &Draggable::Home)
                                .build();
    return s;
}

void Draggable::Awake() {
    if (object()) _home = object()->localPosition();
}

void Draggable::Follow() {
    if (Engine* e = engine(); e && object()) object()->setPosition(e->pointer());
}

void Draggable::Home() {
    if (object()) object()->setLocalPosition(_home);
    ++drops;
}

const Schema& Spawner::schemaTable() {
    static const Schema s = SchemaOf<Spawner>("Spawner")
                                .field("prefab", &Spawner::prefab)
                                .field("at", &Spawner::at)
                                .op("Spawn", &Spawner::Spawn)
                                .build();
    return s;
}

void Spawner::Spawn() {
    Engine* e = engine();
    if (e && prefab) e->spawn(*prefab, at ? at->position() : e->pointer());
}

}  // namespace engine
