// Bad data never crashes: the shipped scenes, cut and spliced at random (with a fixed seed),
// either load and play a few frames or fail with faults that name the file.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "app/kinds.h"
#include "engine_test_support.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string mutate(const std::string& src, std::mt19937& rng) {
    static const char* kSplices[] = {"\"", "{", "}", "[", "]", ",", ":", "0", "-1e999", "1e40", "null",
                                     "true", "\"x\"", "-7", "4294967296", "[1, 2]", "{}"};
    std::string s = src;
    const int edits = 1 + static_cast<int>(rng() % 5);
    for (int e = 0; e < edits && !s.empty(); ++e) {
        const std::size_t pos = rng() % s.size();
        switch (rng() % 3) {
            case 0: s.erase(pos, 1 + rng() % 40); break;
            case 1: s.insert(pos, kSplices[rng() % std::size(kSplices)]); break;
            default: s[pos] = "\"{}[],:0123456789abcxyz-. "[rng() % 27]; break;
        }
    }
    return s;
}

}  // namespace

TEST(SceneMutation, CutAndSplicedScenesLoadOrFailCleanly) {
    for (const char* file : {"assets/scenes/room.json", "assets/scenes/logo.json", "tests/fixtures/demo.json"}) {
        const std::string src = readFile(file);
        ASSERT_FALSE(src.empty()) << file;
        std::mt19937 rng(20261223);
        int loaded = 0;
        // Most cuts break the JSON (about 49 in 50 of the room's): enough tries that some still
        // load, whatever the file says.
        for (int i = 0; i < 600; ++i) {
            const std::string text = mutate(src, rng);
            engine::LoadResult r = engine::SceneLoader::loadText(text, "mutated.json", app::registry());
            if (!r.scene) {
                ASSERT_FALSE(r.faults.empty()) << file << " #" << i;
                for (const auto& f : r.faults) EXPECT_EQ(f.file, "mutated.json");
                continue;
            }
            ++loaded;
            testing_support::TestEngine t(app::registry());
            t.engine->setScene(std::move(r.scene));
            t.frames(5);
            t.click({960, 540});
        }
        EXPECT_GT(loaded, 0) << file << ": some mutations should still load";
    }
}

TEST(SceneMutation, ACallBoundAtRunTimeToFireItselfIsSkippedNotRecursed) {
    testing_support::TestEngine t;
    t.load(R"({"objects": [{"name": "A", "components": {"DelayedCall": {}}},
                           {"name": "B", "components": {"DelayedCall": {}}}]})");
    auto* a = t.obj("A").get<engine::DelayedCall>();
    auto* b = t.obj("B").get<engine::DelayedCall>();
    const int fire = a->schema().opIndex("Fire");
    a->run.push_back({b, fire, {}});
    b->run.push_back({a, fire, {}});
    a->Fire();
    EXPECT_EQ(t.log.lines(), (std::vector<std::string>{
                                 "DelayedCall 'A': Fire skipped, it is already running (its bindings fire it again)"}));
    b->Fire();  // the guard let go of A: the loop is caught again, at B
    EXPECT_EQ(t.log.lines().back(), "DelayedCall 'B': Fire skipped, it is already running (its bindings fire it again)");
}

TEST(SceneMutation, BindingsThatRunThemselvesAgainAreCutPastADepthAndLoggedOnce) {
    // Two sliders bound at run time to flip each other on every change: each change changes
    // the other, without end. The chain is cut, and only once: the levels it unwinds through
    // do not start it again.
    testing_support::TestEngine t;
    t.load(R"({"objects": [{"name": "A", "size": [100, 10], "components": {"SliderWidget": {}}},
                           {"name": "B", "size": [100, 10], "components": {"SliderWidget": {}}}]})");
    auto* a = t.obj("A").get<engine::SliderWidget>();
    auto* b = t.obj("B").get<engine::SliderWidget>();
    const int set = a->schema().opIndex("setValue");
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        from->changed.push_back({to, set, 1.0f});
        from->changed.push_back({to, set, 0.0f});
    }
    const std::string cut = "bindings nested " + std::to_string(engine::kMaxBindingDepth) +
                            " deep at 'B' (SliderWidget): the rest of the chain is skipped, it runs itself again";
    for (int round = 1; round <= 2; ++round) {
        a->setValue(round == 1 ? 0.5f : 0.25f);  // a second event runs its bindings afresh
        ASSERT_EQ(t.log.lines().size(), static_cast<std::size_t>(round));
        EXPECT_EQ(t.log.lines().back(), cut);
    }
}

