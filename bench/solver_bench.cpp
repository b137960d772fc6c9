// The solver on the shipped room: the whole search to the escape (what --solve pays), the search
// through every reachable state (what --check pays), the planner's answer on a live room in the
// middle of the chain (what a hint pays once the plan is made), the progress key, and the first
// hint of a run, which makes the plan.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/settings.h"
#include "app/solve.h"
#include "platform/engine.h"
#include "script/script.h"
#include "solver/planner.h"
#include "solver/solver.h"

namespace {

const std::string kSettings = std::string(ESCAPE_ROOT_DIR) + "/assets/settings.json";

const app::Settings& settings() {
    static const app::Settings s = [] {
        std::string error;
        auto loaded = app::loadSettings(kSettings, error);
        return loaded ? *loaded : app::Settings{};
    }();
    return s;
}

const std::string& room() { return settings().scenes.at(1); }

void BM_Solve(benchmark::State& state) {
    auto sandbox = app::sandboxFor(settings(), room(), "1", 60.0f);
    if (!sandbox) return state.SkipWithError("the room cannot be read");
    solver::Solution s;
    for (auto _ : state) {
        s = solver::solve(*sandbox);
        benchmark::DoNotOptimize(s.escaped);
    }
    if (!s.escaped) state.SkipWithError("no way out found");
    state.counters["states"] = static_cast<double>(s.states);
    state.counters["replays"] = static_cast<double>(s.replays);
    state.counters["steps"] = static_cast<double>(s.steps.size());
}
BENCHMARK(BM_Solve)->Unit(benchmark::kMillisecond);

// --check's search: every state the room can reach, for the dead ends.
void BM_DeadEnds(benchmark::State& state) {
    auto sandbox = app::sandboxFor(settings(), room(), "1", 60.0f);
    if (!sandbox) return state.SkipWithError("the room cannot be read");
    solver::SolveLimits limits;
    limits.exhaustive = true;
    solver::Solution s;
    for (auto _ : state) s = solver::solve(*sandbox, limits);
    state.counters["states"] = static_cast<double>(s.states);
    state.counters["replays"] = static_cast<double>(s.replays);
    state.counters["dead_ends"] = static_cast<double>(s.dead_ends.size());
}
BENCHMARK(BM_DeadEnds)->Unit(benchmark::kMillisecond)->Iterations(1);

// A live room half way: both swap puzzles solved, the diamonds and the water jar used.
struct MidChain {
    std::unique_ptr<solver::RoomPlanner> planner = app::plannerFor(settings(), 60.0f);
    std::unique_ptr<solver::Sandbox> live = app::sandboxFor(settings(), room(), "1", 60.0f);
    engine::Engine* engine = nullptr;

    bool start() {
        engine = live ? live->restart() : nullptr;
        if (!engine) return false;
        const solver::Solution& plan = planner->planFor(room());
        std::string lines;
        for (std::size_t i = 0; i < plan.steps.size() / 2; ++i)
            for (const std::string& l : plan.steps[i].lines) lines += l + "\n";
        return script::runScriptText(*engine, lines, "mid.txt", 60.0f).status == 0;
    }
};

void BM_NextSteps(benchmark::State& state) {
    MidChain mid;
    if (!mid.start()) return state.SkipWithError("the room did not play to its middle");
    std::size_t n = 0;
    for (auto _ : state) n = mid.planner->nextSteps(*mid.engine, 2).size();
    if (n == 0) state.SkipWithError("no next step");
}
BENCHMARK(BM_NextSteps)->Unit(benchmark::kMicrosecond);

void BM_ProgressKey(benchmark::State& state) {
    MidChain mid;
    if (!mid.start()) return state.SkipWithError("the room did not play to its middle");
    for (auto _ : state) benchmark::DoNotOptimize(mid.planner->progressKey(*mid.engine));
}
BENCHMARK(BM_ProgressKey)->Unit(benchmark::kMicrosecond);

// The first question of a run: the plan is made then.
void BM_FirstHint(benchmark::State& state) {
    auto live = app::sandboxFor(settings(), room(), "1", 60.0f);
    engine::Engine* e = live ? live->restart() : nullptr;
    if (!e) return state.SkipWithError("the room cannot be read");
    for (auto _ : state) {
        auto planner = app::plannerFor(settings(), 60.0f);
        benchmark::DoNotOptimize(planner->nextSteps(*e, 2).size());
    }
}
BENCHMARK(BM_FirstHint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
