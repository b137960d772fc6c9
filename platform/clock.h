// The game clock. The backend hands the engine a frame delta; the engine never reads the wall
// clock. Game time is the delta, clamped to 0.25 s, times the time scale; real time is the
// clamped delta alone. Fixed steps follow game time at a steady rate.
#pragma once

namespace engine {

class Clock {
public:
    static constexpr float kMaxDelta = 0.25f;
    static constexpr float kFixedStep = 0.02f;

    // Starts a frame of `real_dt` seconds; returns how many fixed steps fall in it.
    int advance(float real_dt);

    double time() const { return _game_time; }        // game seconds since start
    double realTime() const { return _real_time; }
    float deltaTime() const { return _delta; }        // this frame's game seconds
    float unscaledDeltaTime() const { return _unscaled_delta; }
    float timeScale() const { return _time_scale; }
    void setTimeScale(float s) { _time_scale = s < 0.0f ? 0.0f : s; }
    long long frameCount() const { return _frames; }

private:
    double _game_time = 0.0;
    double _real_time = 0.0;
    double _fixed_accumulator = 0.0;
    float _delta = 0.0f;
    float _unscaled_delta = 0.0f;
    float _time_scale = 1.0f;
    long long _frames = 0;
};

}  // namespace engine
