// A value shared between threads that can be reached only under its own lock: code is handed
// the value inside with(), so no access can forget the lock or take the wrong one. Waiting for
// a change of the value goes through the same lock.
#pragma once

#include <condition_variable>
#include <mutex>
#include <utility>

namespace sdl {

template <typename T>
class Guarded {
public:
    template <typename... Args>
    explicit Guarded(Args&&... args) : _value(std::forward<Args>(args)...) {}
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

    // Runs `f(value)` under the lock and returns what it returns. `f` must not keep a
    // reference to the value past its return.
    template <typename F>
    decltype(auto) with(F&& f) {
        std::lock_guard lock(_mutex);
        return std::forward<F>(f)(_value);
    }
    template <typename F>
    decltype(auto) with(F&& f) const {
        std::lock_guard lock(_mutex);
        return std::forward<F>(f)(_value);
    }

    // Waits until `ready(value)` holds, then runs `f(value)` under the same lock.
    template <typename Ready, typename F>
    decltype(auto) waitThen(Ready&& ready, F&& f) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return ready(_value); });
        return std::forward<F>(f)(_value);
    }
    // Wakes waiters after a with() that changed what they wait for.
    void notifyOne() { _changed.notify_one(); }
    void notifyAll() { _changed.notify_all(); }

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    T _value;
};

}  // namespace sdl
