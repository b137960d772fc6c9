// Visible cues: their shapes over time and the running cues of a scene.
#include "platform/cues.h"

#include <algorithm>
#include <cmath>

#include "platform/scene.h"
#include "platform/widgets.h"

namespace engine {

namespace {

// The shake: this many swings of this many design pixels, dying away linearly.
constexpr float kShakeSwings = 4.0f;
constexpr float kShakeAmplitude = 16.0f;
// The flash: red over the first and the last stretch, the rest colour between.
constexpr float kFlashFirstEnd = 0.12f;
constexpr float kFlashSecondStart = 0.22f;
constexpr Colour kFlashRed{1.0f, 0.3f, 0.25f, 1.0f};

bool sameRgb(const Colour& a, const Colour& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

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
        case CueKind::COUNT: break;
    }
    return {};
}

Colour cueTint(CueKind kind, float t) {
    if (kind != CueKind::Flash || t < 0.0f || t >= cueShape(kind).duration) return Colour::white();
    return t < kFlashFirstEnd || t >= kFlashSecondStart ? kFlashRed : Colour::white();
}

bool Cues::apply(Running& r, bool at_rest) {
    const float t = at_rest ? cueShape(r.kind).duration : r.elapsed;
    if (cueShape(r.kind).colour) {
        if (!sameRgb(r.image->colour, r.set_colour)) return false;
        const Colour k = cueTint(r.kind, t);
        r.image->colour.r = r.rest_colour.r * k.r;
        r.image->colour.g = r.rest_colour.g * k.g;
        r.image->colour.b = r.rest_colour.b * k.b;
        r.set_colour = r.image->colour;
        return true;
    }
    if (r.o->localPosition() != r.set_pos) return false;
    r.set_pos = r.rest_pos + cueOffset(r.kind, t, r.slide);
    r.o->setLocalPosition(r.set_pos);
    return true;
}

void Cues::start(SceneObject& o, CueKind kind, Vec2 from) {
    const bool colour = cueShape(kind).colour;
    // A running cue of the same property ends first, at its rest.
    for (std::size_t i = 0; i < _cues.size(); ++i)
        if (_cues[i].o == &o && cueShape(_cues[i].kind).colour == colour) {
            apply(_cues[i], true);
            _cues.erase(_cues.begin() + static_cast<long>(i));
            break;
        }
    if (!o.activeInHierarchy()) return;
    Running r{&o, nullptr, kind, 0.0f, {}, o.localPosition(), {}, o.localPosition(), {}};
    if (colour) {
        r.image = o.get<ImageWidget>();
        if (!r.image) return;
        r.rest_colour = r.set_colour = r.image->colour;
    }
    if (kind == CueKind::SlideHome) {
        const Vec2 local_from = o.parent() ? o.parent()->worldTransform().inverse().apply(from) : from;
        r.slide = local_from - r.rest_pos;
    }
    _cues.push_back(r);
}

void Cues::step(float game_dt) {
    for (std::size_t i = 0; i < _cues.size();) {
        Running& r = _cues[i];
        r.elapsed += game_dt;
        const bool done = r.elapsed >= cueShape(r.kind).duration;
        if (!apply(r, done) || done) {
            _cues.erase(_cues.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

void Cues::forget(const SceneObject* o) {
    std::erase_if(_cues, [o](const Running& r) { return r.o == o; });
}

bool Cues::running(const SceneObject& o, CueKind kind) const {
    return std::any_of(_cues.begin(), _cues.end(),
                       [&](const Running& r) { return r.o == &o && r.kind == kind; });
}

}  // namespace engine
