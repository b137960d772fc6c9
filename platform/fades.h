// Opacity fades of image and text widgets, in game time or real time.
#pragma once

#include <vector>

namespace engine {

class Graphic;

class Fades {
public:
    // Starts a linear fade from the widget's current opacity to `target`. A new fade on a
    // widget replaces its running one; an inactive widget takes the target at once. Values
    // are handed over unclamped (the drawing clamps).
    void start(Graphic& g, float target, float duration, bool real_time);
    // Advances every running fade by this frame's time, fades started this frame included.
    void step(float game_dt, float real_dt);
    void forget(const Graphic* g);
    std::size_t running() const { return _fades.size(); }

private:
    struct Fade {
        Graphic* g;
        float from, to, duration, elapsed;
        bool real_time;
    };
    std::vector<Fade> _fades;
};

}  // namespace engine
