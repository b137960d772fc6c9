// Deferred calls by name.
#include "platform/deferred.h"

#include <algorithm>

#include "platform/component.h"

namespace engine {

void DeferredCalls::schedule(double due, Component* target, int op_index) {
    _heap.push_back({due, _next_seq++, target, op_index});
    std::push_heap(_heap.begin(), _heap.end(), later);
}

void DeferredCalls::runDue(double now) {
    const std::uint64_t limit = _next_seq;
    while (!_heap.empty() && _heap.front().due <= now && _heap.front().seq < limit) {
        std::pop_heap(_heap.begin(), _heap.end(), later);
        const Call c = _heap.back();
        _heap.pop_back();
        const auto& ops = c.target->schema().ops;
        if (c.op >= 0 && c.op < static_cast<int>(ops.size())) ops[c.op].call(*c.target, {});
    }
}

void DeferredCalls::cancelFor(const Component* target) {
    const auto end = std::remove_if(_heap.begin(), _heap.end(),
                                    [target](const Call& c) { return c.target == target; });
    if (end == _heap.end()) return;
    _heap.erase(end, _heap.end());
    std::make_heap(_heap.begin(), _heap.end(), later);
}

}  // namespace engine
