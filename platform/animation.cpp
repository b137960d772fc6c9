// The animation player: its clips read from a scene file (tracks of keys on properties of
// objects, and timed events), and playing them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace engine {

namespace {

// Matches the property name exactly, case included. An unknown name returns false and leaves `out`
// as it was, so the caller must not go on with the track.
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
    // Each `return r.fault(...)` here ends the reading of all clips, not just of the faulty one:
    // clips stored before it stay in `a.clips`, later ones are never looked at.
    if (!v.is_object()) return r.fault("clips: expected an object of named states");
    for (const auto& [name, cj] : v.items()) {
        const std::string where = "clip '" + name + "': ";
        if (!cj.is_object()) return r.fault(where + "expected an object");
        AnimClip clip;
        // Unknown keys are refused so that a misspelt "loop" or "events" is reported instead of
        // being silently left out.
        for (const auto& [key, val] : cj.items())
            if (key != "length" && key != "loop" && key != "tracks" && key != "events")
                return r.fault(where + "unknown key '" + key + "'");
        // The length must be above zero because step() takes the time modulo it when a clip loops.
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
                // A track that names no object moves the one the player sits on.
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
                        // An empty sprite name is let through on its own, since isPlainAssetName()
                        // refuses an empty one.
                        if (!k.text.empty() && !isPlainAssetName(k.text))
                            return r.fault(where + "sprite '" + k.text + "' is not a plain file name");
                    } else if (t.prop == AnimTrack::Prop::Active) {
                        if (!val.is_boolean()) return r.fault(where + "an active key needs true/false");
                        k.x = val.get<bool>() ? 1.0f : 0.0f;
                    } else if (two && val.is_array() && val.size() == 2 &&
                               detail::number(val[0], k.x) && detail::number(val[1], k.y)) {
                    } else if (t.prop != AnimTrack::Prop::Position && detail::number(val, k.x)) {
                        // A single number fills both axes, so a scale key of 2 means (2, 2). A
                        // position falls through to the fault below, as it needs a pair.
                        k.y = k.x;
                    } else {
                        return r.fault(where + "bad key value " + detail::shown(val));
                    }
                    t.keys.push_back(std::move(k));
                }
                // apply() and untilChange() scan the keys forward and rely on ascending times. The
                // sort is stable so that keys with equal times keep their file order; apply() then
                // settles on the last of them.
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
                // Events are not sorted: those due in the same step run in the order the file
                // lists them, whatever their times.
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
                                    // The deferred check holds the component by reference, so the
                                    // component must still exist when it runs. An empty autoplay
                                    // passes, as it means that nothing starts by itself.
                                    r.later([&a](Resolver& r) {
                                        if (!a.autoplay.empty() && !a.clips.contains(a.autoplay))
                                            r.fault("no state '" + a.autoplay + "' among the clips");
                                    });
                                })
                                .state("state", &AnimationPlayer::state)
                                .state("playing", &AnimationPlayer::playing)
                                .op("Play", &AnimationPlayer::Play)
                                .checkArg([](const AnimationPlayer& a, const OpArg& arg) {
                                    // An empty string means no complaint. An argument that is not
                                    // a string also gets one, so only an unknown state name is
                                    // reported here.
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

// Restarts the clip from 0 even when that state is already playing. An unknown name is only
// logged, and whatever was playing goes on.
void AnimationPlayer::Play(const std::string& name) {
    auto it = clips.find(name);
    if (it == clips.end()) {
        log("AnimationPlayer: no state '" + name + "'");
        return;
    }
    state = name;
    time = 0.0f;
    playing = true;
    // Shows the starting pose at once instead of a frame later. Events at time 0 are not run here;
    // they wait for step().
    apply(it->second, 0.0f, kFromStart);
}

// Advances the clock, runs the events passed on the way, then writes the tracks for the new time.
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
    // Play applied the keys at 0 already: the first step reaches only those after it.
    float from = before;
    if (time >= clip.length) {
        if (clip.loop) {
            fire(before, clip.length);
            // With length 2, a step of 0.3 from 1.9 reaches 2.2 and wraps to about 0.2: events in
            // (1.9, 2] run, then those from 0 to 0.2. A step longer than several loops still wraps
            // once, so events of the skipped rounds are not repeated.
            time = std::fmod(time, clip.length);
            fire(-1.0f, time);
            from = kFromStart;  // the wrap reaches the keys from 0 again
        } else {
            fire(before, clip.length);
            // Holding the time at the length makes the final apply() write the end pose, however
            // far the frame overshot.
            time = clip.length;
            playing = false;
        }
    } else {
        // The lower bound is exclusive, so a first step starting at 0 opens the range at -1 to let
        // in events at time 0.
        fire(before == 0.0f ? -1.0f : before, time);
    }
    // Tracks are written after the events have run, so where both set the same property in a step,
    // the track's value stands.
    apply(clip, time, from);
}

namespace {

bool interpolates(AnimTrack::Prop p) { return p != AnimTrack::Prop::Active && p != AnimTrack::Prop::Sprite; }

}  // namespace

// Seconds until playing on would alter something: 0 asks for a frame right away, infinity means
// nothing is due.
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
        // Between two differing keys the value moves all the time, so no wait is possible. Equal
        // neighbours, or the stretch before the first key, hold still until the next key.
        if (i > 0 && interpolates(tr.prop)) {
            const AnimKey& k0 = tr.keys[i - 1];
            if (k0.x != next.x || k0.y != next.y) return 0.0;
        }
        until = std::min(until, static_cast<double>(next.t) - time);
    }
    for (const AnimEvent& e : clip.events)
        if (e.t > time) until = std::min(until, static_cast<double>(e.t) - time);
    // At time 0.5 in a clip of length 2, with a stepped key at 1.25 and an event at 0.75, the
    // candidates are 1.5, 0.75 and 0.25, so the answer is 0.25.
    return until;
}

void AnimationPlayer::apply(const AnimClip& clip, float t, float from) {
    for (const AnimTrack& tr : clip.tracks) {
        // The lookup below reads keys[0] without a check, so an empty track must be skipped here.
        if (!tr.target || tr.keys.empty()) continue;
        // A stepped track writes its value only when the clip reaches one of its keys, so what
        // the game sets between keys (an item taken, hidden) stays set while the clip plays on.
        if (!interpolates(tr.prop) && from != kFromStart &&
            std::none_of(tr.keys.begin(), tr.keys.end(),
                         [&](const AnimKey& k) { return k.t > from && k.t <= t; }))
            continue;
        // The key pair around t; before the first key the first holds, after the last the last.
        std::size_t i = 0;
        while (i + 1 < tr.keys.size() && tr.keys[i + 1].t <= t) ++i;
        const AnimKey& k0 = tr.keys[i];
        const AnimKey& k1 = i + 1 < tr.keys.size() ? tr.keys[i + 1] : k0;
        float u = 0.0f;
        // Keys at 0 and 2 with values 0 and 10 give u = 0.25 and x = 2.5 at t = 0.5. Requiring k1
        // to be later than k0 avoids dividing by zero when two keys share a time.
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
            // Reads k0 rather than the blended x, so the object switches exactly at a key: between
            // 1 and 0 the blend would pass through fractions that count as active.
            case AnimTrack::Prop::Active: tr.target->setActive(k0.x != 0.0f); break;
            case AnimTrack::Prop::Sprite:
                // A target without an ImageWidget is passed over silently, as is one without a
                // Graphic for opacity.
                if (auto* img = tr.target->get<ImageWidget>()) img->sprite = k0.text;
                break;
        }
    }
}

}  // namespace engine
