// Opacity fades.
#include "platform/fades.h"

#include <algorithm>

#include "platform/scene.h"
#include "platform/widgets.h"

namespace engine {

// Keeps the frame's times for start(), which uses them for a new fade's first step until step()
// closes the frame.
void Fades::beginFrame(float game_dt, float real_dt) {
    _in_frame = true;
    _game_dt = game_dt;
    _real_dt = real_dt;
}

bool Fades::advance(Fade& f, float dt) {
    f.elapsed += dt;
    if (f.elapsed >= f.duration) {
        // Set exactly, so a step past the end cannot overshoot. Before that, a fade from 1 to 0
        // over 0.5 s stands at 0.75 after 0.125 s.
        f.g->colour.a = f.to;
        return false;
    }
    f.g->colour.a = f.from + (f.to - f.from) * (f.elapsed / f.duration);
    return true;
}

void Fades::start(Graphic& g, float target, float duration, bool real_time) {
    // Comes before the early return too, or the old fade would overwrite the target on its next
    // step.
    forget(&g);
    const SceneObject* o = g.object();
    if (!o || !o->activeInHierarchy() || duration <= 0.0f) {
        g.colour.a = target;
        return;
    }
    Fade f{&g, g.colour.a, target, duration, 0.0f, real_time, false};
    if (_in_frame) {
        f.stepped = true;
        if (!advance(f, real_time ? _real_dt : _game_dt)) return;
    }
    _fades.push_back(f);
}

void Fades::step(float game_dt, float real_dt) {
    _in_frame = false;
    for (std::size_t i = 0; i < _fades.size();) {
        Fade& f = _fades[i];
        if (f.stepped) {
            f.stepped = false;
            ++i;
            continue;
        }
        if (!advance(f, f.real_time ? real_dt : game_dt)) {
            // The last fade fills the gap, so i stays put to step that one next.
            _fades[i] = _fades.back();
            _fades.pop_back();
            continue;
        }
        ++i;
    }
}

void Fades::forget(const Graphic* g) {
    for (std::size_t i = 0; i < _fades.size(); ++i)
        if (_fades[i].g == g) {
            _fades[i] = _fades.back();
            _fades.pop_back();
            // One match is enough: start() forgets a widget's old fade before adding another.
            return;
        }
}

std::size_t Fades::runningInRealTime() const {
    std::size_t n = 0;
    for (const Fade& f : _fades) n += f.real_time ? 1 : 0;
    return n;
}

}  // namespace engine
