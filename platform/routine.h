// Resumable routines: C++20 coroutines that the engine resumes once per frame.
//
//   engine::Routine load() { start(); while (!done()) co_await engine::NextFrame{}; }
#pragma once

#include <coroutine>
#include <exception>
#include <vector>

namespace engine {

class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Created not started: the engine runs the first step when the routine is started.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            _h = o._h;
            o._h = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(_h); }
    bool done() const { return !_h || _h.done(); }
    void resume() {
        if (_h && !_h.done()) _h.resume();
    }

private:
    void reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    std::coroutine_handle<promise_type> _h;
};

// Awaited to give the frame back: the routine goes on in the next frame.
struct NextFrame : std::suspend_always {};

class Routines {
public:
    // Runs the routine's first step at once; keeps it if it has not finished.
    void start(Routine r);
    void resumeAll();
    std::size_t running() const { return _running.size(); }
    void clear() { _running.clear(); }

private:
    std::vector<Routine> _running;
};

}  // namespace engine
