// Resumable routines.
#include "platform/routine.h"

#include <algorithm>

namespace engine {

void Routines::start(Routine r) {
    r.resume();
    if (!r.done()) _running.push_back(std::move(r));
}

void Routines::resumeAll() {
    // A routine may start another while it runs: resume only those present at the start.
    const std::size_t n = _running.size();
    for (std::size_t i = 0; i < n && i < _running.size(); ++i) _running[i].resume();
    _running.erase(std::remove_if(_running.begin(), _running.end(),
                                  [](const Routine& r) { return r.done(); }),
                   _running.end());
}

}  // namespace engine
