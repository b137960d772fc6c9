// Deferred calls by name: a min-heap on due game time with a sequence number, so that calls
// due together run in the order they were scheduled. Scheduling never replaces a call.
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
    std::size_t pending() const { return _heap.size(); }
    void clear() { _heap.clear(); }

private:
    struct Call {
        double due;
        std::uint64_t seq;
        Component* target;
        int op;
    };
    static bool later(const Call& a, const Call& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
    std::vector<Call> _heap;
    std::uint64_t _next_seq = 0;
};

}  // namespace engine
