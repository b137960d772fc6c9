// Worker threads that make rasters off the main thread, so a window never stalls while its
// sprites are made again for a new scale. Jobs run in the order given, on threads started as the
// jobs need them; each finished raster joins a list of rasters ready for upload that the owner
// shares with whoever else makes them (a loading scene's worker), and takes on its own thread.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/guarded.h"
#include "backends/sdl/raster.h"

namespace sdl {

// A raster made for a sprite at a scale, waiting for its texture. No surface: the rasteriser
// failed.
struct ReadyRaster {
    std::string name;
    float scale = 0.0f;
    Surface surface;
};
using ReadyRasters = Guarded<std::vector<ReadyRaster>>;

class RasterPool {
public:
    // Finished rasters go to `ready`, which must outlive the pool.
    explicit RasterPool(ReadyRasters& ready);
    // Drops the jobs not begun and waits for those running, whose rasters are dropped too.
    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    // Queues `make` for the sprite `name` at `scale`. The owner's thread only.
    void submit(std::string name, float scale, std::function<Surface()> make);

private:
    struct Job {
        std::string name;
        float scale = 0.0f;
        std::function<Surface()> make;
    };
    struct Queue {
        std::deque<Job> jobs;
        bool stopping = false;
    };
    void work();

    ReadyRasters& _ready;
    Guarded<Queue> _queue;
    std::vector<std::thread> _workers;  // the owner's thread only
};

}  // namespace sdl
