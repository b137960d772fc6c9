// Random play of the shipped room, as walkthrough-script lines: presses on the scene's objects
// and on points, drags from every strip slot to points, objects and the drop placeholders,
// Back, waits, raw pointer events and the menu's buttons. Each line is drawn from the scene as
// it stands, so that most of them land on something showing; the same seed and the same play
// give the same lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace monkey {

// A small generator of our own: the standard distributions may differ between libraries, and
// a kept script must not depend on them anyway, but a seed should mean one session everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next();
    std::size_t below(std::size_t n) { return n == 0 ? 0 : next() % n; }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint64_t _state;
};

class RandomPlay {
public:
    explicit RandomPlay(std::uint64_t seed) : _rng(seed) {}

    // The next line for the scene as it stands.
    std::string next(engine::Scene& scene);
    // The opening of the known way out (tests/walkthroughs/escape.txt without its
    // expectations): none, some or all of it, so that sessions also start deep in the chain
    // of locks or after the escape.
    std::vector<std::string> opening(const std::vector<std::string>& solution);

    Rng& rng() { return _rng; }

private:
    std::string anyTarget(engine::Scene& scene);
    std::string showingObject(engine::Scene& scene);
    std::string point();
    std::string wait();
    std::string menuPress(engine::Scene& scene);

    Rng _rng;
};

// The lines of a walkthrough that act (no comments, expectations or screenshots).
std::vector<std::string> actions(const std::string& script_text);

}  // namespace monkey
