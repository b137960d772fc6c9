// The room's play-time counter: the seconds of game time played, summed exactly. Frame deltas
// are floats, and a float sum of them drifts (3597.2 s after an hour of 1/60 s frames) and
// then stalls for good at 2^19 s, where a 1/60 s frame is less than half a float step. A
// double takes every float delta without rounding until 2^24 s (194 days of play) and stays
// within microseconds long after.
#pragma once

namespace room {

class PlayTime {
public:
    void add(float dt) { _seconds += dt; }
    double seconds() const { return _seconds; }
    // The nearest float, for the counter's field as scenes and scripts read it.
    float reading() const { return static_cast<float>(_seconds); }
    int wholeSeconds() const { return static_cast<int>(_seconds); }

private:
    double _seconds = 0.0;
};

}  // namespace room
