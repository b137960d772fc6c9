// Deferred calls by name.
#include "platform/deferred.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "platform/component.h"

namespace engine {

namespace {
constexpr std::size_t kMinDropped = 32;  // run calls kept before the front is dropped
}  // namespace

void DeferredCalls::schedule(double due, Component* target, int op_index) {
    const auto first = _calls.begin() + static_cast<std::ptrdiff_t>(_head);
    // A new call has the highest sequence: it goes after every pending call due no later.
    const auto at =
        std::upper_bound(first, _calls.end(), due, [](double d, const Call& c) { return d < c.due; });
    for (auto it = at; it != first && (it - 1)->due == due; --it)
        if ((it - 1)->target == target && (it - 1)->op == op_index) return;
    _calls.insert(at, {due, _next_seq++, target, op_index});
}

void DeferredCalls::runDue(double now) {
    const std::uint64_t limit = _next_seq;
    // Indexed: an operation may schedule, which may move the array.
    while (_head < _calls.size() && _calls[_head].due <= now && _calls[_head].seq < limit) {
        const Call c = _calls[_head++];
        const auto& ops = c.target->schema().ops;
        if (c.op >= 0 && c.op < static_cast<int>(ops.size())) ops[c.op].call(*c.target, {});
    }
    if (_head == _calls.size()) {
        clear();
    } else if (_head >= kMinDropped && _head * 2 >= _calls.size()) {
        _calls.erase(_calls.begin(), _calls.begin() + static_cast<std::ptrdiff_t>(_head));
        _head = 0;
    }
}

double DeferredCalls::nextDue() const {
    return _head < _calls.size() ? _calls[_head].due : std::numeric_limits<double>::infinity();
}

double DeferredCalls::lastDueBy(double t) const {
    const auto first = _calls.begin() + static_cast<std::ptrdiff_t>(_head);
    const auto past = std::upper_bound(first, _calls.end(), t, [](double v, const Call& c) { return v < c.due; });
    return past == first ? -std::numeric_limits<double>::infinity() : std::prev(past)->due;
}

void DeferredCalls::cancelFor(const Component* target) {
    const auto first = _calls.begin() + static_cast<std::ptrdiff_t>(_head);
    _calls.erase(std::remove_if(first, _calls.end(), [target](const Call& c) { return c.target == target; }),
                 _calls.end());
}

}  // namespace engine
