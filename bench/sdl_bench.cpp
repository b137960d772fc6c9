// The SDL backend's bars: start to first frame on screen (the game as a child process, software
// renderer, under an X server), one frame of 60 sprites and 10 labels drawn at 1920x1080 by the
// software renderer, and the running game's peak memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <poll.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/kinds.h"
#include "backends/sdl/window.h"
#include "platform/engine.h"
#include "platform/loader.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kRoot = ESCAPE_ROOT_DIR;

struct ChildRun {
    bool ok = false;
    double first_frame = -1.0;  // seconds from the spawn to the log line of the first frame shown
    double seconds = 0.0;       // to the exit
    double peak_mb = 0.0;       // the child's peak resident memory
};

// Runs the game with `args`, reading its log from a pipe: when its first frame is on screen, its
// exit, and its peak resident memory.
ChildRun runGame(const std::vector<std::string>& args) {
    std::vector<std::string> argv_s{ESCAPE_ROOM_EXE};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_s) argv.push_back(a.data());
    argv.push_back(nullptr);
    ChildRun r;
    int out[2];
    if (pipe(out) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return r;
    }
    // The child's own high-water mark, read while it runs: the rusage of a spawned child also
    // counts the resident size of this process at the spawn. It only grows, so the last
    // reading before the exit is the peak.
    const std::string status_file = "/proc/" + std::to_string(pid) + "/status";
    auto sample = [&] {
        std::ifstream in(status_file);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("VmHWM:", 0) == 0) r.peak_mb = std::max(r.peak_mb, std::atof(line.c_str() + 6) / 1024.0);
    };
    std::string text;
    char buf[4096];
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        const int ready = poll(&p, 1, 5);
        sample();
        if (ready == 0) continue;
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (r.first_frame < 0 && text.find("first frame on screen") != std::string::npos)
            r.first_frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(out[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.first_frame >= 0;
    return r;
}

// The room when it exists, else the demo scene, else the window test's fixture.
std::string gameScene() {
    for (const char* s : {"assets/scenes/room.json", "tests/fixtures/demo.json", "tests/fixtures/window_click.json"})
        if (fs::exists(kRoot + "/" + s)) return kRoot + "/" + s;
    return "";
}

void startToFirstFrame(benchmark::State& state, const std::string& scene) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -a");
        return;
    }
    for (auto _ : state) {
        std::vector<std::string> args{"--software", "--frames", "1"};
        if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
        const ChildRun r = runGame(args);
        if (!r.ok) {
            state.SkipWithError(("the game failed on " + scene).c_str());
            return;
        }
        state.SetIterationTime(r.first_frame);
    }
    state.SetLabel(scene.empty() ? "the build's start scene" : fs::path(scene).filename().string());
}

void peakMemory(benchmark::State& state, const std::string& scene) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -a");
        return;
    }
    double peak = 0.0;
    for (auto _ : state) {
        // Five seconds of play at whatever rate the software renderer keeps.
        const ChildRun r = runGame({"--software", "--frames", "300", "--scene", scene});
        if (!r.ok) {
            state.SkipWithError(("the game failed on " + scene).c_str());
            return;
        }
        peak = std::max(peak, r.peak_mb);
        state.SetIterationTime(r.seconds);
    }
    state.counters["peak_MB"] = peak;
    state.SetLabel(fs::path(scene).filename().string());
}

// 60 sprites (a wall over the whole canvas and 59 items, some tinted, some turned) and 10
// labels, the kind of frame the room draws.
std::string frameScene() {
    std::string objects =
        R"({"name": "Wall", "pos": [960, 540], "size": [1920, 1080],
            "components": {"ImageWidget": {"sprite": "Bench_Wall"}}})";
    for (int i = 0; i < 59; ++i) {
        const int x = 100 + (i % 10) * 190, y = 120 + (i / 10) * 160;
        const std::string colour = i % 3 == 0 ? R"(, "colour": [1, 0.8, 0.6, 1])" : "";
        const std::string turn = i % 7 == 0 ? R"(, "rotation": 15)" : "";
        objects += R"(, {"name": "Item_)" + std::to_string(i) + R"(", "pos": [)" + std::to_string(x) + ", " +
                   std::to_string(y) + R"(], "size": [160, 160])" + turn +
                   R"(, "components": {"ImageWidget": {"sprite": "Bench_Item")" + colour + "}}}";
    }
    for (int i = 0; i < 10; ++i)
        objects += R"(, {"name": "Label_)" + std::to_string(i) + R"(", "pos": [)" + std::to_string(200 + (i % 5) * 380) +
                   ", " + std::to_string(980 + (i / 5) * 50) + R"(], "size": [360, 50],
                   "components": {"TextLabel": {"text": "Label number )" + std::to_string(i) +
                   R"(", "fontSize": 32}}})";
    return R"({"objects": [)" + objects + "]}";
}

void BM_DrawFrame60Sprites10Labels(benchmark::State& state) {
    engine::Log log;
    log.setEcho(false);
    sdl::Offscreen offscreen(log, kRoot + "/tests/fixtures/sdl");
    engine::Services services;
    services.log = &log;
    engine::Engine eng(app::registry(), services, {});
    engine::LoadResult r = engine::SceneLoader::loadText(frameScene(), "bench.json", app::registry());
    if (!r.scene) {
        state.SkipWithError("the bench scene did not load");
        return;
    }
    eng.setScene(std::move(r.scene));
    eng.frame(1.0f / 60.0f);
    offscreen.draw(eng);  // sprites rasterised and labels rendered once, as after the first frame
    for (auto _ : state) offscreen.draw(eng);
}
BENCHMARK(BM_DrawFrame60Sprites10Labels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string room = gameScene();
    // The bar: the window backend's own start, on a small fixture.
    benchmark::RegisterBenchmark("BM_StartToFirstFrame/fixture", startToFirstFrame,
                                 kRoot + "/tests/fixtures/window_click.json")
        ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    // For information: the build's start scene and the room, whose full-screen art the first
    // frame waits for.
    benchmark::RegisterBenchmark("BM_StartToFirstFrame/start_scene", startToFirstFrame, std::string())
        ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StartToFirstFrame/room", startToFirstFrame, room)
        ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PeakMemory/room", peakMemory, room)
        ->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
