// Opacity fades of image and text widgets, in game time or real time.
#pragma once

#include <vector>

namespace engine {

class Graphic;

class Fades {
public:
    // The frame's times, before anything of the frame can start a fade; step() ends the frame.
    void beginFrame(float game_dt, float real_dt);
    // Starts a linear fade from the widget's current opacity to `target`. A new fade on a
    // widget replaces its running one; an inactive widget takes the target at once. Values
    // are handed over unclamped (the drawing clamps). A fade takes its first step in the frame
    // in which it starts: started within a frame, before its fades step, it takes that step at
    // once, so that a fade replaced later in the same frame has still moved the opacity (the
    // notice's rise to full, replaced by the fade-out call that falls due with it).
    void start(Graphic& g, float target, float duration, bool real_time);
    // Advances every running fade by this frame's time, fades started this frame included.
    void step(float game_dt, float real_dt);
    void forget(const Graphic* g);
    std::size_t running() const { return _fades.size(); }
    // Those that go on while game time stands still.
    std::size_t runningInRealTime() const;

private:
    struct Fade {
        Graphic* g;
        float from, to, duration, elapsed;
        bool real_time;
        bool stepped;  // took this frame's step when it started
    };
    // Adds `dt` to the fade and sets the opacity; false once it has reached its target.
    static bool advance(Fade& f, float dt);
    std::vector<Fade> _fades;
    bool _in_frame = false;
    float _game_dt = 0.0f, _real_dt = 0.0f;
};

}  // namespace engine
