// Presentation on top of the scene: the shapes of the cues over time, the running cues and
// held looks of a scene, and what they add to an object as it is drawn.
#include "platform/cues.h"

#include <algorithm>
#include <cmath>

#include "platform/scene.h"

namespace engine {

namespace {

// The shake: this many swings of this many design pixels, dying away linearly.
constexpr float kShakeSwings = 4.0f;
constexpr float kShakeAmplitude = 16.0f;
// The flash: red over the first and the last stretch, no tint between.
constexpr float kFlashFirstEnd = 0.12f;
constexpr float kFlashSecondStart = 0.22f;
constexpr Colour kFlashRed{1.0f, 0.3f, 0.25f, 1.0f};

Colour times(Colour a, Colour b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a}; }

}  // namespace

Vec2 cueOffset(CueKind kind, float t, Vec2 slide) {
    const float d = cueShape(kind).duration;
    if (t >= d || t < 0.0f) return {};
    const float u = t / d;
    switch (kind) {
        case CueKind::Shake:
            return {kShakeAmplitude * (1.0f - u) *
                        static_cast<float>(std::sin(2.0 * kPi * kShakeSwings * u)),
                    0.0f};
        case CueKind::SlideHome: {
            const float left = 1.0f - u;  // ease out: fast from the drop, slow into place
            return slide * (left * left * left);
        }
        case CueKind::Flash:
        case CueKind::CueKind_COUNT: break;
    }
    return {};
}

Colour cueTint(CueKind kind, float t) {
    if (kind != CueKind::Flash || t < 0.0f || t >= cueShape(kind).duration) return Colour::white();
    return t < kFlashFirstEnd || t >= kFlashSecondStart ? kFlashRed : Colour::white();
}

bool Cues::moved(const Running& r) {
    return !cueShape(r.kind).colour && (r.o->localPosition() != r.rest_pos || r.o->parent() != r.rest_parent);
}

void Cues::start(SceneObject& o, CueKind kind, Vec2 from) {
    const bool colour = cueShape(kind).colour;
    std::erase_if(_cues, [&](const Running& r) { return r.o == &o && cueShape(r.kind).colour == colour; });
    if (!o.activeInHierarchy()) return;
    Running r{&o, kind, 0.0f, {}, o.localPosition(), o.parent()};
    if (kind == CueKind::SlideHome) r.slide = from - o.position();
    _cues.push_back(r);
}

void Cues::hold(SceneObject& o, LookKind kind) {
    if (!holds(o, kind)) _held.push_back({&o, kind});
}

void Cues::release(const SceneObject& o, LookKind kind) {
    std::erase_if(_held, [&](const Held& h) { return h.o == &o && h.kind == kind; });
}

void Cues::releaseAll(LookKind kind) {
    std::erase_if(_held, [&](const Held& h) { return h.kind == kind; });
}

void Cues::step(float game_dt) {
    std::erase_if(_cues, [game_dt](Running& r) {
        r.elapsed += game_dt;
        return r.elapsed >= cueShape(r.kind).duration || moved(r);
    });
}

void Cues::forget(const SceneObject* o) {
    std::erase_if(_cues, [o](const Running& r) { return r.o == o; });
    std::erase_if(_held, [o](const Held& h) { return h.o == o; });
}

bool Cues::running(const SceneObject& o, CueKind kind) const {
    return std::any_of(_cues.begin(), _cues.end(),
                       [&](const Running& r) { return r.o == &o && r.kind == kind; });
}

bool Cues::holds(const SceneObject& o, LookKind kind) const {
    return std::any_of(_held.begin(), _held.end(), [&](const Held& h) { return h.o == &o && h.kind == kind; });
}

Look Cues::look(const SceneObject& o) const {
    Look l;
    for (const Running& r : _cues) {
        if (r.o != &o || moved(r)) continue;
        l.offset = l.offset + cueOffset(r.kind, r.elapsed, r.slide);
        l.tint = times(l.tint, cueTint(r.kind, r.elapsed));
    }
    for (const Held& h : _held) {
        if (h.o != &o) continue;
        const LookShape& s = lookShape(h.kind);
        l.scale *= s.scale;
        l.tint = times(l.tint, s.tint);
        l.highlight = l.highlight || s.highlight;
    }
    return l;
}

Affine Cues::drawnTransform(const SceneObject& o) const {
    Affine m = o.worldTransform();
    if (_cues.empty() && _held.empty()) return m;
    // Each ancestor's look, from o upwards, goes on the outside of what lies under it.
    for (const SceneObject* a = &o; a; a = a->parent()) {
        const Look l = look(*a);
        if (l.offset == Vec2{} && l.scale == 1.0f) continue;
        const Affine w = a->worldTransform();
        const Affine around = Affine::trs(l.offset, 0.0f, {1.0f, 1.0f}) * w *
                              Affine::trs({}, 0.0f, {l.scale, l.scale}) * w.inverse();
        m = around * m;
    }
    return m;
}

Colour Cues::drawnColour(const SceneObject& o, Colour c) const {
    if (_cues.empty() && _held.empty()) return c;
    return times(c, look(o).tint);
}

bool Cues::highlighted(const SceneObject& o) const {
    return std::any_of(_held.begin(), _held.end(),
                       [&](const Held& h) { return h.o == &o && lookShape(h.kind).highlight; });
}

}  // namespace engine
