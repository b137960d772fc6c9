// The SDL backend's bars, each beside the floor (bench/sdl_floor.cpp, the least an SDL2 program
// does to show a picture) measured in the same benchmark, taking turns with the game: a start
// (the game as a child process under an X server, with its raster cache empty and filled, to
// its first frame on screen and, as a whole process, to its exit), the room left idle
// (processor time, frames presented, processor time per frame, peak memory; software and
// default renderer), and one frame of 60 sprites and 10 labels drawn at 1920x1080 by the
// software renderer.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iterator>
#include <sstream>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/kinds.h"
#include "backends/sdl/offscreen.h"
#include "platform/engine.h"
#include "platform/loader.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kRoot = ESCAPE_ROOT_DIR;

// A program under test: the game or the floor program (bench/sdl_floor.cpp), which write the
// same log lines.
struct Program {
    std::string exe;
    std::vector<std::string> args;
    std::vector<std::string> env;  // NAME=VALUE, over this process's environment
};

// When to look at a running child, in seconds after its first frame: its processor time at
// `cpu_from` and `cpu_to`, and a polite end (SIGTERM, which SDL turns into a quit) at `stop`.
// No stop: the child ends by itself.
struct Plan {
    double cpu_from = -1.0, cpu_to = -1.0, stop = -1.0;
};

struct ChildRun {
    bool ok = false;
    double first_frame = -1.0;  // seconds from the spawn to the log line of the first frame shown
    double seconds = 0.0;       // to the exit
    double peak_mb = 0.0;       // the child's peak resident memory
    double window_cpu = 0.0;    // processor seconds (live threads) between the plan's two times
    double cpu_at_first = 0.0;  // processor seconds (all threads, to the tick) at the first frame
    double cpu_total = 0.0;     // processor seconds of the whole run
    long frames = 0;            // frames presented, as the child says when it ends
};

// utime + stime of the process (its threads, live and ended), in seconds, to the tick.
double processTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    double ticks = 0.0;
    for (int i = 3; i <= 15 && fields >> f; ++i)
        if (i >= 14) ticks += std::atof(f.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Processor seconds of the process's live threads, to the nanosecond (each thread's schedstat):
// an idle second of the floor costs a few milliseconds, under the 10 ms of the tick counts.
double processorSeconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0.0;
    std::error_code ec;
    for (const auto& t : fs::directory_iterator(tasks, ec)) {
        std::ifstream in(t.path() / "schedstat");
        double run = 0.0;
        if (in >> run) ns += run;
    }
    return ns / 1e9;
}

// Runs `p` under `plan`, reading its log from a pipe: when its first frame is on screen, its
// processor time, its exit, the frames it presented and its peak resident memory.
ChildRun runChild(const Program& p, const Plan& plan = {}) {
    std::vector<std::string> argv_s{p.exe};
    argv_s.insert(argv_s.end(), p.args.begin(), p.args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_s) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_s;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        bool replaced = false;
        for (const std::string& mine : p.env) replaced |= kv.substr(0, kv.find('=') + 1) == mine.substr(0, mine.find('=') + 1);
        if (!replaced) env_s.push_back(kv);
    }
    env_s.insert(env_s.end(), p.env.begin(), p.env.end());
    std::vector<char*> envp;
    for (std::string& e : env_s) envp.push_back(e.data());
    envp.push_back(nullptr);

    ChildRun r;
    int out[2];
    if (pipe(out) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    auto since = [](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    };
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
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
    double cpu_from = -1.0;
    bool cpu_to_taken = false, stopped = false;
    std::chrono::steady_clock::time_point first{};
    for (;;) {
        pollfd pf{out[0], POLLIN, 0};
        const int ready = poll(&pf, 1, 5);
        sample();
        if (r.first_frame >= 0) {
            const double t = since(first);
            if (plan.cpu_from >= 0 && cpu_from < 0 && t >= plan.cpu_from) cpu_from = processorSeconds(pid);
            if (plan.cpu_to >= 0 && cpu_from >= 0 && !cpu_to_taken && t >= plan.cpu_to) {
                r.window_cpu = processorSeconds(pid) - cpu_from;
                cpu_to_taken = true;
            }
            if (plan.stop >= 0 && !stopped && t >= plan.stop) {
                kill(pid, SIGTERM);
                stopped = true;
            }
        }
        if (ready == 0) continue;
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (r.first_frame < 0 && text.find("first frame on screen") != std::string::npos) {
            r.first_frame = since(start);
            r.cpu_at_first = processTicks(pid);
            first = std::chrono::steady_clock::now();
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.seconds = since(start);
    r.cpu_total = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (const auto at = text.find(" frames presented"); at != std::string::npos) {
        const auto from = text.find_last_of(' ', at - 1);
        r.frames = std::atol(text.c_str() + (from == std::string::npos ? 0 : from + 1));
    }
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.first_frame >= 0;
    return r;
}

// The room when it exists, else the demo scene, else the window test's fixture.
std::string gameScene() {
    for (const char* s : {"assets/scenes/room.json", "tests/fixtures/demo.json", "tests/fixtures/window_click.json"})
        if (fs::exists(kRoot + "/" + s)) return kRoot + "/" + s;
    return "";
}

// A raster cache folder of the benchmark's own, emptied for a cold start.
std::string cacheFolder(const std::string& name, bool empty) {
    const std::string dir = (fs::temp_directory_path() / ("escape-bench-cache-" + std::to_string(getpid()) + "-" + name)).string();
    if (empty) fs::remove_all(dir);
    return dir;
}

Program game(std::vector<std::string> args, const std::string& cache) {
    return {ESCAPE_ROOM_EXE, std::move(args), {"ESCAPE_ROOM_CACHE_DIR=" + cache}};
}

Program floorProgram(bool software, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--size", "1280x720"};  // the game's window (assets/settings.json)
    if (software) args.push_back("--software");
    args.insert(args.end(), more.begin(), more.end());
    return {SDL_FLOOR_EXE, args, {}};
}

bool haveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("no DISPLAY: run under xvfb-run -a");
    return false;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// A one-frame run of the game (--frames 1, software) and of the floor (--frames 1), taking
// turns so that both see the same machine: medians of the time to the first frame on screen
// and of the whole process, spawn to exit. `cache`: "cold" empties the raster cache before
// every start, "warm" fills it once beforehand. The iteration time is the game's whole run.
void start(benchmark::State& state, const std::string& scene, const std::string& cache) {
    if (!haveDisplay(state)) return;
    std::vector<std::string> args{"--software", "--frames", "1"};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    const std::string folder = cacheFolder("start", true);
    if (cache == "warm") runChild(game(args, folder));
    std::vector<double> first, whole, floor_first, floor_whole;
    for (auto _ : state) {
        if (cache == "cold") fs::remove_all(folder);
        const ChildRun f = runChild(floorProgram(true, {"--frames", "1"}));
        const ChildRun r = runChild(game(args, folder));
        if (!r.ok || !f.ok) {
            state.SkipWithError(("a one-frame run failed on " + (r.ok ? std::string("the floor") : scene)).c_str());
            return;
        }
        first.push_back(r.first_frame * 1e3);
        whole.push_back(r.seconds * 1e3);
        floor_first.push_back(f.first_frame * 1e3);
        floor_whole.push_back(f.seconds * 1e3);
        state.SetIterationTime(r.seconds);
    }
    fs::remove_all(folder);
    state.counters["first_ms"] = median(first);
    state.counters["whole_ms"] = median(whole);
    state.counters["floor_first_ms"] = median(floor_first);
    state.counters["floor_whole_ms"] = median(floor_whole);
    state.counters["whole_ratio"] = median(whole) / std::max(1e-9, median(floor_whole));
    state.SetLabel((scene.empty() ? "the build's start scene" : fs::path(scene).filename().string()) + ", " + cache + " cache");
}

// What one idle run shows: processor time over seconds 1 to 11 after the first frame
// (core-seconds per second), frames presented per second, processor time per frame after the
// first, peak resident memory.
struct IdleFigures {
    double core = 0.0, fps = 0.0, per_frame_ms = 0.0, peak_mb = 0.0;
};

bool idleRun(const Program& p, IdleFigures& out) {
    const Plan plan{1.0, 11.0, 11.0};
    const ChildRun r = runChild(p, plan);
    if (!r.ok) return false;
    out.core = r.window_cpu / (plan.cpu_to - plan.cpu_from);
    out.fps = r.frames / (r.seconds - r.first_frame);
    if (r.frames > 1) out.per_frame_ms = (r.cpu_total - r.cpu_at_first) / static_cast<double>(r.frames - 1) * 1e3;
    out.peak_mb = r.peak_mb;
    return true;
}

// Eleven seconds from the first frame with no input, the floor's run and then the room's
// (the floor redrawing once a second, as the room's clock asks): each one's figures, and the
// room's over the floor's.
void idle(benchmark::State& state, bool software) {
    if (!haveDisplay(state)) return;
    std::vector<std::string> args{"--scene", gameScene()};
    if (software) args.push_back("--software");
    const std::string folder = cacheFolder("idle", false);
    IdleFigures room, floor;
    for (auto _ : state) {
        if (!idleRun(floorProgram(software), floor) || !idleRun(game(args, folder), room)) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(11.0);
    }
    fs::remove_all(folder);
    state.counters["idle_core"] = room.core;
    state.counters["floor_idle_core"] = floor.core;
    state.counters["idle_ratio"] = room.core / std::max(1e-9, floor.core);
    state.counters["frames_10s"] = room.fps * 10.0;
    state.counters["floor_frames_10s"] = floor.fps * 10.0;
    // The floor's own cost of a frame comes from BM_FloorFrames: it presents too few here.
    state.counters["cpu_ms_per_frame"] = room.per_frame_ms;
    state.counters["peak_MB"] = room.peak_mb;
    state.counters["floor_peak_MB"] = floor.peak_mb;
    state.counters["peak_ratio"] = room.peak_mb / std::max(1e-9, floor.peak_mb);
    state.SetLabel(std::string("room and floor") + (software ? ", software" : ", default renderer"));
}

// The floor program presenting 600 full-window frames back to back: the processor time of one.
void floorFrames(benchmark::State& state, bool software) {
    if (!haveDisplay(state)) return;
    double per_frame = 0.0;
    for (auto _ : state) {
        const ChildRun r = runChild(floorProgram(software, {"--frames", "600"}));
        if (!r.ok || r.frames < 2) {
            state.SkipWithError("the floor program failed");
            return;
        }
        per_frame = (r.cpu_total - r.cpu_at_first) / static_cast<double>(r.frames - 1) * 1e3;
        state.SetIterationTime(r.seconds);
    }
    state.counters["cpu_ms_per_frame"] = per_frame;
    state.SetLabel(software ? "floor, software" : "floor, default renderer");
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
    auto starts = [](const char* name, const std::string& scene, const std::string& cache) {
        benchmark::RegisterBenchmark(name, start, scene, cache)
            ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    };
    // The window backend's own start, on a small fixture; then the build's start scene and the
    // room, whose full-screen art the first frame waits for.
    starts("BM_Start/fixture", kRoot + "/tests/fixtures/window_click.json", "cold");
    starts("BM_Start/start_scene", std::string(), "cold");
    starts("BM_Start/room_cold", room, "cold");
    starts("BM_Start/room_cached", room, "warm");
    for (const bool software : {true, false}) {
        const std::string kind = software ? "software" : "default";
        benchmark::RegisterBenchmark(("BM_Idle/" + kind).c_str(), idle, software)
            ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_FloorFrames/" + kind).c_str(), floorFrames, software)
            ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
