// Opacity fades.
#include "platform/fades.h"

#include <algorithm>

#include "platform/scene.h"
#include "platform/widgets.h"

namespace engine {

void Fades::start(Graphic& g, float target, float duration, bool real_time) {
    forget(&g);
    const SceneObject* o = g.object();
    if (!o || !o->activeInHierarchy() || duration <= 0.0f) {
        g.colour.a = target;
        return;
    }
    _fades.push_back({&g, g.colour.a, target, duration, 0.0f, real_time});
}

void Fades::step(float game_dt, float real_dt) {
    for (std::size_t i = 0; i < _fades.size();) {
        Fade& f = _fades[i];
        f.elapsed += f.real_time ? real_dt : game_dt;
        if (f.elapsed >= f.duration) {
            f.g->colour.a = f.to;
            _fades[i] = _fades.back();
            _fades.pop_back();
            continue;
        }
        f.g->colour.a = f.from + (f.to - f.from) * (f.elapsed / f.duration);
        ++i;
    }
}

void Fades::forget(const Graphic* g) {
    for (std::size_t i = 0; i < _fades.size(); ++i)
        if (_fades[i].g == g) {
            _fades[i] = _fades.back();
            _fades.pop_back();
            return;
        }
}

}  // namespace engine
