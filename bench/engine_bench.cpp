// Engine benchmarks: one frame of a busy scene, and loading a scene file.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/kinds.h"
#include "platform/engine.h"
#include "platform/loader.h"
#include "platform/widgets.h"

namespace {

// 300 objects: nested panels with images, labels, buttons and a few animation players.
std::string sceneOf300() {
    std::ostringstream s;
    s << R"({"objects": [{"name": "Canvas", "pos": [960, 540], "size": [1920, 1080]})";
    for (int i = 1; i < 300; ++i) {
        std::string parent = "Canvas";
        if (i >= 10) parent = 'O' + std::to_string(i / 10);
        s << ",\n{\"name\": \"O" << i << "\", \"parent\": \"" << parent << "\", \"pos\": ["
          << (i * 37) % 1900 << ", " << (i * 53) % 1060 << "], \"size\": [80, 80], \"components\": {";
        switch (i % 4) {
            case 0: s << R"("ImageWidget": {"sprite": "Dot", "colour": [1, 1, 1, 1]})"; break;
            case 1: s << R"("TextLabel": {"text": "label", "colour": [1, 1, 1, 1]})"; break;
            case 2: s << R"("ImageWidget": {"sprite": "Tile"}, "ButtonWidget": {"click": ["SoundSource.Play"]})"; break;
            case 3:
                if (i % 40 == 3)
                    s << R"("AnimationPlayer": {"autoplay": "spin", "clips": {"spin": {"length": 2, "loop": true,
                          "tracks": [{"property": "rotation", "keys": [[0, 0], [2, 360]]}]}}})";
                else s << R"("ImageWidget": {"sprite": "Wall"})";
                break;
        }
        s << "}}";
    }
    s << R"(, {"name": "Sound", "components": {"SoundSource": {"clip": "click.wav"}}})";
    s << R"(, {"name": "Call", "components": {"DelayedCall": {"delay": 3}}})";
    s << "]}";
    return s.str();
}

// A frame with 180 pending deferred calls and 4 running fades, as the room holds in play
// (one call scheduled three seconds ahead in each frame at 60 frames a second).
void BM_Frame(benchmark::State& state) {
    engine::Log log;
    log.setEcho(false);
    engine::Services services;
    services.log = &log;
    engine::Engine e(app::registry(), services, {});
    auto r = engine::SceneLoader::loadText(sceneOf300(), "bench.json", app::registry());
    e.setScene(std::move(r.scene));
    e.frame(1.0f / 60.0f);
    auto* call = e.scene()->find("Call")->get<engine::DelayedCall>();
    std::vector<engine::ImageWidget*> faded;
    for (engine::SceneObject* o : e.scene()->ordered())
        if (auto* img = o->get<engine::ImageWidget>(); img && faded.size() < 4) faded.push_back(img);
    for (int i = 0; i < 180; ++i) e.schedule(*call, "Fire", 3.0f + i / 60.0f);
    long frame = 0;
    for (auto _ : state) {
        e.schedule(*call, "Fire", 3.0f);  // keeps 180 pending: one in, about one out
        if (frame++ % 30 == 0)
            for (auto* img : faded) e.fade(*img, frame % 60 ? 0.0f : 1.0f, 1.0f, false);
        e.frame(1.0f / 60.0f);
    }
    state.counters["pending"] = static_cast<double>(e.scene()->deferred().pending());
    state.counters["fades"] = static_cast<double>(e.scene()->fades().running());
}
BENCHMARK(BM_Frame);

void BM_LoadScene(benchmark::State& state) {
    const std::string text = sceneOf300();
    for (auto _ : state) {
        auto r = engine::SceneLoader::loadText(text, "bench.json", app::registry());
        benchmark::DoNotOptimize(r.scene);
    }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

// A chain of objects, each the child of the one before: the time per object stays flat as the
// chain grows (the fitted complexity is O(N)).
void BM_LoadChain(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::string text = R"({"objects": [{"name": "O0"})";
    for (int i = 1; i < n; ++i)
        text += R"(, {"name": "O)" + std::to_string(i) + R"(", "parent": "O)" + std::to_string(i - 1) + R"("})";
    text += "]}";
    for (auto _ : state) {
        auto r = engine::SceneLoader::loadText(text, "chain.json", app::registry());
        benchmark::DoNotOptimize(r.scene);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_LoadChain)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
