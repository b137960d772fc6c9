// Soak: four hours of game time in the shipped room, headless, with a random input every ten
// seconds of play (random_play.h: presses, drags from the strip, Back, waits, the menu), wired
// as the command line wires a headless run. It reports the resident memory after the first
// minute and at the end; the goal is an end within 1 MB of the start.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/random_play.h"
#include "script/script.h"

namespace {

constexpr long kFps = 60;
constexpr long kFrames = 4 * 3600 * kFps;
constexpr long kInputEvery = 10 * kFps;

// Resident set size, in bytes, from /proc/self/statm.
double residentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

void BM_Soak4Hours(benchmark::State& state) {
    for (auto _ : state) {
        fuzzing::Game game;
        if (!game.engine.loadScene(1)) return state.SkipWithError("the room scene did not load");
        monkey::RandomPlay play(20261224);
        const script::Knowledge known = script::knowledgeOf(game.engine);
        long frames = 0, inputs = 0, next_input = kInputEvery;
        double start_rss = 0;
        std::size_t peak_pending = 0;
        script::ScriptHooks hooks;
        hooks.after_frame = [&] {
            if (++frames == 60 * kFps) start_rss = residentBytes();
            peak_pending = std::max(peak_pending, game.engine.scene()->deferred().pending());
        };
        const float dt = 1.0f / kFps;
        while (frames < kFrames) {
            if (frames >= next_input) {
                ++inputs;
                // A line the runner refuses (a target gone with the scene's state) does nothing.
                const std::string line = play.next(*game.engine.scene()) + "\n";
                script::runScript(game.engine, script::parseScript(line, "soak.txt", known),
                                  static_cast<float>(kFps), hooks);
                next_input = frames + kInputEvery;
                continue;
            }
            game.engine.frame(dt);
            hooks.after_frame();
        }
        const double end_rss = residentBytes();
        state.counters["game_hours"] = static_cast<double>(frames) / kFps / 3600.0;
        state.counters["inputs"] = static_cast<double>(inputs);
        state.counters["rss_start_MB"] = start_rss / 1048576.0;
        state.counters["rss_end_MB"] = end_rss / 1048576.0;
        state.counters["rss_growth_KB"] = (end_rss - start_rss) / 1024.0;
        state.counters["peak_pending_calls"] = static_cast<double>(peak_pending);
        state.counters["pending_calls"] = static_cast<double>(game.engine.scene()->deferred().pending());
        state.counters["log_lines"] = static_cast<double>(game.log.lineCount());
    }
}
BENCHMARK(BM_Soak4Hours)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
