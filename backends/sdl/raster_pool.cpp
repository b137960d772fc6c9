// The raster worker threads; see raster_pool.h.
#include "backends/sdl/raster_pool.h"

#include <algorithm>

namespace sdl {

RasterPool::RasterPool(ReadyRasters& ready) : _ready(ready) {}

RasterPool::~RasterPool() {
    _queue.with([](Queue& q) {
        q.stopping = true;
        q.jobs.clear();
    });
    _queue.notifyAll();
    for (std::thread& t : _workers) t.join();
}

void RasterPool::submit(std::string name, float scale, std::function<Surface()> make) {
    // Up to one thread per core less the main thread's, and at least one; large rasters make
    // strips on threads of their own as well.
    const std::size_t most = std::clamp(std::thread::hardware_concurrency(), 2u, 7u) - 1;
    const std::size_t queued = _queue.with([&](Queue& q) {
        q.jobs.push_back({std::move(name), scale, std::move(make)});
        return q.jobs.size();
    });
    if (_workers.size() < most && _workers.size() < queued) _workers.emplace_back([this] { work(); });
    _queue.notifyOne();
}

void RasterPool::work() {
    for (;;) {
        Job job;
        const bool stop = _queue.waitThen([](const Queue& q) { return q.stopping || !q.jobs.empty(); },
                                          [&](Queue& q) {
                                              if (q.stopping) return true;
                                              job = std::move(q.jobs.front());
                                              q.jobs.pop_front();
                                              return false;
                                          });
        if (stop) return;
        Surface s = job.make();
        if (_queue.with([](const Queue& q) { return q.stopping; })) return;
        _ready.with([&](std::vector<ReadyRaster>& ready) { ready.push_back({std::move(job.name), job.scale, std::move(s)}); });
    }
}

}  // namespace sdl
