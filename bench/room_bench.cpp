// The shipped room: one frame of its logic (every Update, deferred calls, fades), an hour of
// play simulated headless, and loading the scene file.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/kinds.h"
#include "backends/headless/headless.h"
#include "platform/engine.h"
#include "platform/loader.h"

namespace {

const std::string kRoom = std::string(ESCAPE_ROOT_DIR) + "/assets/scenes/room.json";

struct Room {
    engine::Log log;
    headless::RecordingAudio audio;
    std::unique_ptr<engine::Engine> engine;

    bool start() {
        log.setEcho(false);
        engine::Services s;
        s.log = &log;
        s.audio = &audio;
        engine = std::make_unique<engine::Engine>(app::registry(), s, std::vector<std::string>{kRoom});
        return engine->loadScene(0);
    }
};

// Steady play: the clock text, the strip, and one "fadeIN" scheduled three seconds ahead and
// one falling due in every frame, so the deferred heap holds about 180 calls.
void BM_RoomFrame(benchmark::State& state) {
    Room room;
    if (!room.start()) return state.SkipWithError("the room scene did not load");
    for (int i = 0; i < 400; ++i) room.engine->frame(1.0f / 60.0f);
    for (auto _ : state) room.engine->frame(1.0f / 60.0f);
    state.counters["pending"] = static_cast<double>(room.engine->scene()->deferred().pending());
    state.counters["objects"] = static_cast<double>(room.engine->scene()->objectCount());
}
BENCHMARK(BM_RoomFrame);

// An hour of play at 60 frames a second, idle: the interstitial marks come and go.
void BM_RoomHour(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Room room;
        if (!room.start()) return state.SkipWithError("the room scene did not load");
        state.ResumeTiming();
        for (int i = 0; i < 60 * 3600; ++i) room.engine->frame(1.0f / 60.0f);
        state.counters["objects"] = static_cast<double>(room.engine->scene()->objectCount());
        state.counters["log_lines"] = static_cast<double>(room.log.lineCount());
    }
}
BENCHMARK(BM_RoomHour)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadRoom(benchmark::State& state) {
    for (auto _ : state) {
        auto r = engine::SceneLoader::loadFile(kRoom, app::registry());
        if (!r.scene) return state.SkipWithError("the room scene did not load");
        benchmark::DoNotOptimize(r.scene);
    }
}
BENCHMARK(BM_LoadRoom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
