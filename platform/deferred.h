// Deferred calls by name, kept in order of due game time and then of scheduling, so that calls
// due together run in the order they were scheduled. A call with the same target, operation
// and due time as one still pending is that call again (it would run the same operation at the
// same moment): it joins the pending one, which keeps its place in the order. So a component
// that schedules a call every frame while game time stands still (paused, or held behind a
// full-screen advert) holds one pending call however long the pause, not one per frame.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class DeferredCalls {
public:
    void schedule(double due, Component* target, int op_index);
    // Runs, in (due, sequence) order, every call due at `now` that was scheduled before this
    // run began; a call scheduled while running waits for a later frame.
    void runDue(double now);
    void cancelFor(const Component* target);
    std::size_t pending() const { return _calls.size() - _head; }
    // The due time of the first pending call; infinity when none is pending.
    double nextDue() const;
    // The due time of the last pending call due at or before `t`; -infinity when none is.
    double lastDueBy(double t) const;
    void clear() {
        _calls.clear();
        _head = 0;
    }

private:
    struct Call {
        double due;
        std::uint64_t seq;
        Component* target;
        int op;
    };
    // A sorted array, not a heap: a new call almost always goes at the end (it is due last),
    // a due call leaves from the front, and calls due together sit side by side, which is what
    // finding the pending call a new one joins needs. Calls before `_head` have run; the
    // array drops them once they are a few dozen and the larger part, so it holds at most
    // about twice what is pending.
    std::vector<Call> _calls;
    std::size_t _head = 0;
    std::uint64_t _next_seq = 0;
};

}  // namespace engine
