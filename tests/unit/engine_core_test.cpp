// The engine core: clock, deferred calls, fades, routines, the tree, spawning, animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <thread>

#include "engine_test_support.h"
#include "probe.h"

using engine::Vec2;
using testing_support::Probe;
using testing_support::probeRegistry;
using testing_support::TestEngine;

namespace {

const char* kProbeScene = R"({
  "objects": [
    {"name": "Root", "pos": [960, 540], "size": [1920, 1080]},
    {"name": "P", "parent": "Root", "components": {"Probe": {"target": "Root"}}},
    {"name": "Img", "parent": "Root", "pos": [100, 0], "size": [50, 50],
     "components": {"ImageWidget": {"sprite": "Dot", "colour": [1, 1, 1, 0]}}},
    {"name": "Hidden", "parent": "Root", "active": false,
     "components": {"TextLabel": {"text": "x", "colour": [1, 1, 1, 1]}}}
  ]
})";

Probe& probe(TestEngine& t) { return *t.obj("P").get<Probe>(); }

const char* kProbeSceneForApp() { return R"({"objects": [{"name": "Start"}]})"; }

}  // namespace

TEST(Clock, ClampsLongFramesAndStopsAtTimeScaleZero) {
    engine::Clock c;
    c.advance(5.0f);
    EXPECT_FLOAT_EQ(c.time(), 0.25f);  // a 5 s hitch moves game time by at most 0.25 s
    EXPECT_FLOAT_EQ(c.realTime(), 0.25f);
    c.setTimeScale(0.0f);
    EXPECT_EQ(c.advance(0.1f), 0);  // no fixed steps while paused
    EXPECT_FLOAT_EQ(c.time(), 0.25f);
    EXPECT_FLOAT_EQ(c.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), 0.1f);
    c.setTimeScale(1.0f);
    int steps = 0;
    for (int i = 0; i < 60; ++i) steps += c.advance(1.0f / 60.0f);
    EXPECT_EQ(steps, 50);  // a fixed step of 0.02 s, whatever the frame rate
}

TEST(DeferredCalls, DueTogetherRunInScheduledOrderAndNeverWhilePaused) {
    TestEngine t(probeRegistry());
    t.load(kProbeScene);
    Probe& p = probe(t);
    ASSERT_TRUE(t.engine->schedule(p, "c", 0.5f));
    ASSERT_TRUE(t.engine->schedule(p, "a", 0.5f));
    ASSERT_TRUE(t.engine->schedule(p, "b", 0.5f));
    ASSERT_TRUE(t.engine->schedule(p, "a", 0.1f));  // a second call of one name at another time adds
    ASSERT_TRUE(t.engine->schedule(p, "a", 0.5f));  // at the same time, it is the pending one
    t.engine->clock().setTimeScale(0.0f);
    t.frames(120);
    EXPECT_TRUE(p.calls.empty());
    t.engine->clock().setTimeScale(1.0f);
    t.frames(40);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"a", "c", "a", "b"}));
    EXPECT_EQ(t.engine->scene()->deferred().pending(), 0u);
}

TEST(DeferredCalls, TheSameCallAskedForEveryFrameOfAPauseIsPendingOnce) {
    TestEngine t(probeRegistry());
    t.load(kProbeScene);
    Probe& p = probe(t);
    t.engine->clock().setTimeScale(0.0f);
    for (int i = 0; i < 3600; ++i) {
        ASSERT_TRUE(t.engine->schedule(p, "b", 0.5f));
        ASSERT_TRUE(t.engine->schedule(p, "a", 0.5f));
        t.frames(1);
    }
    EXPECT_EQ(t.engine->scene()->deferred().pending(), 2u);
    t.engine->clock().setTimeScale(1.0f);
    t.frames(40);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(t.engine->scene()->deferred().pending(), 0u);
}

TEST(DeferredCalls, UnknownNameIsRefusedAndLogged) {
    TestEngine t(probeRegistry());
    t.load(kProbeScene);
    EXPECT_FALSE(t.engine->schedule(probe(t), "nope", 1.0f));
    ASSERT_GE(t.log.lineCount(), 1u);
    EXPECT_NE(t.log.lines().back().find("nope"), std::string::npos);
}

// A kind that declares one name it has no operation for, as after a rename.
class Renamed : public engine::Component {
    ENGINE_COMPONENT(Renamed)
public:
    void ping() {}
};

const engine::Schema& Renamed::schemaTable() {
    static const engine::Schema s =
        engine::SchemaOf<Renamed>("Renamed").op("ping", &Renamed::ping).defers("ping").defers("pong").build();
    return s;
}

TEST(DeferredCalls, RegistrySelfCheckFindsDeclaredNamesWithNoOperation) {
    engine::Registry r;
    r.add<Probe>();
    EXPECT_TRUE(r.selfCheck().empty());
    r.add<Renamed>();
    EXPECT_EQ(r.selfCheck(), (std::vector<std::string>{"Renamed: deferred call 'pong' names no operation"}));
}

TEST(DeferredCalls, OnlyDeclaredNamesAreScheduled) {
    TestEngine t(probeRegistry());
    t.load(kProbeScene);
    EXPECT_FALSE(t.engine->schedule(probe(t), "withInt", 1.0f)) << "an operation, but not declared";
    EXPECT_NE(t.log.lines().back().find("does not declare 'withInt'"), std::string::npos);
    EXPECT_EQ(t.engine->scene()->deferred().pending(), 0u);

    TestEngine empty(probeRegistry());
    Probe loose;
    EXPECT_FALSE(empty.engine->schedule(loose, "a", 1.0f));
    EXPECT_NE(empty.log.lines().back().find("no scene is loaded"), std::string::npos);
}

// A kind with numbered rows: fields bound into array elements, operations carrying an index.
class Rows : public engine::Component {
    ENGINE_COMPONENT(Rows)
public:
    std::array<int, 3> n{};
    std::array<engine::SceneObject*, 2> at{};
    std::vector<std::size_t> hits;
    void hit(std::size_t i) { hits.push_back(i); }
};

const engine::Schema& Rows::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<Rows>("Rows")
                                        .fieldArray("n_", &Rows::n)
                                        .fieldArray("At_", &Rows::at, "_Place")
                                        .opEach("hit_", 3, &Rows::hit)
                                        .build();
    return s;
}

TEST(Schema, ArrayFieldsAndIndexedOperationsKeepTheirSceneNames) {
    engine::Registry reg;
    engine::Registry::addEngineKinds(reg);
    reg.add<Rows>();
    TestEngine t(reg);
    t.load(R"({"objects": [{"name": "A"}, {"name": "B"},
      {"name": "R", "components": {"Rows": {"n_1": 4, "n_3": 6, "At_1_Place": "B", "At_2_Place": "A"}}}]})");
    std::vector<std::string> names, ops;
    for (const auto& f : Rows::schemaTable().fields) names.push_back(f.name);
    for (const auto& o : Rows::schemaTable().ops) ops.push_back(o.name);
    EXPECT_EQ(names, (std::vector<std::string>{"n_1", "n_2", "n_3", "At_1_Place", "At_2_Place"}));
    EXPECT_EQ(ops, (std::vector<std::string>{"hit_1", "hit_2", "hit_3"}));
    Rows& r = *t.obj("R").get<Rows>();
    EXPECT_EQ(r.n, (std::array<int, 3>{4, 0, 6}));
    EXPECT_EQ(r.at[0], &t.obj("B"));
    EXPECT_EQ(r.at[1], &t.obj("A"));
    EXPECT_EQ(Rows::schemaTable().field("n_3")->get(r), engine::FieldValue{6});
    EXPECT_TRUE(r.call("hit_3"));
    EXPECT_TRUE(r.call("hit_1"));
    EXPECT_EQ(r.hits, (std::vector<std::size_t>{2, 0}));
}

// A component that loads a scene at once from its Update, which would free the scene it runs in.
class Reloader : public engine::Component {
    ENGINE_COMPONENT(Reloader)
public:
    bool loaded = true;
    void Update() override { loaded = engine()->loadSceneFile("elsewhere.json"); }
};

const engine::Schema& Reloader::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<Reloader>("Reloader").build();
    return s;
}

TEST(EngineFrame, NoSceneIsLoadedAtOnceWhileAFrameRunsItsComponents) {
    engine::Registry reg;
    engine::Registry::addEngineKinds(reg);
    reg.add<Reloader>();
    TestEngine t(reg);
    t.load(R"({"objects": [{"name": "R", "components": {"Reloader": {}}}]})");
    const engine::Scene* before = t.engine->scene();
    Reloader& r = *t.obj("R").get<Reloader>();
    t.frames(1);
    EXPECT_FALSE(r.loaded);
    EXPECT_EQ(t.engine->scene(), before) << "the running scene stays";
    EXPECT_NE(t.log.lines().back().find("while a frame runs"), std::string::npos);
    // Between frames the load is tried (and fails here, with the file's own fault).
    EXPECT_FALSE(t.engine->loadSceneFile("elsewhere.json"));
    EXPECT_EQ(t.log.lines().back().find("while a frame runs"), std::string::npos);
}

TEST(Fades, LinearUnclampedReplacingAndImmediateWhenInactive) {
    TestEngine t(probeRegistry());
    t.load(kProbeScene);
    auto& img = *t.obj("Img").get<engine::ImageWidget>();
    // A fade to 255 over 0.1 s: the first frame alone lifts the opacity far above 1.
    t.engine->fade(img, 255.0f, 0.1f, true);
    t.frames(1);
    EXPECT_NEAR(img.colour.a, 255.0f * (1.0f / 60.0f) / 0.1f, 1e-3);
    t.frames(10);
    EXPECT_FLOAT_EQ(img.colour.a, 255.0f);
    // A new fade replaces the running one and starts from the current opacity.
    t.engine->fade(img, 0.0f, 1.0f, false);
    t.frames(30);
    EXPECT_NEAR(img.colour.a, 127.5f, 0.5f);
    t.engine->fade(img, 10.0f, 1.0f, false);
    t.frames(60);
    EXPECT_NEAR(img.colour.a, 10.0f, 1e-4);
    // Game-time fades stand still at time scale 0; real-time fades go on.
    t.engine->clock().setTimeScale(0.0f);
    const float held = img.colour.a;
    t.engine->fade(img, 0.0f, 1.0f, false);
    t.frames(30);
    EXPECT_FLOAT_EQ(img.colour.a, held);
    t.engine->fade(img, 0.0f, 0.5f, true);
    t.frames(30);
    EXPECT_FLOAT_EQ(img.colour.a, 0.0f);
    // An inactive widget takes the target at once.
    auto& label = *t.obj("Hidden").get<engine::TextLabel>();
    t.engine->fade(label, 0.25f, 3.0f, false);
    EXPECT_FLOAT_EQ(label.colour.a, 0.25f);
    EXPECT_EQ(t.engine->scene()->fades().running(), 0u);
}

namespace {
engine::Routine countFrames(int& steps, int until) {
    while (++steps < until) co_await engine::NextFrame{};
}
}  // namespace

TEST(Routines, FirstStepRunsAtOnceThenOncePerFrame) {
    TestEngine t(probeRegistry());
    t.load(kProbeScene);
    int steps = 0;
    t.engine->startRoutine(countFrames(steps, 3));
    EXPECT_EQ(steps, 1);
    t.frames(1);
    EXPECT_EQ(steps, 2);
    t.frames(5);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(t.engine->scene()->routines().running(), 0u);
    int quick = 0;
    t.engine->startRoutine(countFrames(quick, 1));  // done at its first step: never kept
    EXPECT_EQ(t.engine->scene()->routines().running(), 0u);
}

TEST(SceneTree, ReparentingKeepsWorldPlacementAndSiblingOrder) {
    TestEngine t(probeRegistry());
    t.load(R"({"objects": [
      {"name": "A", "pos": [100, 100], "scale": 2},
      {"name": "B", "pos": [500, 300]},
      {"name": "X", "parent": "A", "pos": [10, 20]},
      {"name": "Y", "parent": "B"},
      {"name": "Z", "parent": "B"}
    ]})");
    auto& x = t.obj("X");
    EXPECT_EQ(x.position(), (Vec2{120, 140}));
    x.setParent(&t.obj("B"));
    EXPECT_EQ(x.position(), (Vec2{120, 140}));
    EXPECT_EQ(x.localPosition(), (Vec2{-380, -160}));
    EXPECT_FLOAT_EQ(x.localScale().x, 2.0f);
    EXPECT_EQ(t.obj("B").child(2), &x);
    x.setAsFirstSibling();
    EXPECT_EQ(t.obj("B").child(0), &x);
    EXPECT_EQ(t.obj("B").child(1), &t.obj("Y"));
    t.obj("B").setActive(false);
    EXPECT_FALSE(x.activeInHierarchy());
    EXPECT_TRUE(x.active());
    x.setParent(&t.obj("A"));
    EXPECT_TRUE(x.activeInHierarchy());
}

TEST(Transforms, AnyRotationTheDataGivesIsATurnOfTheCircle) {
    // 3e38 degrees times pi overflowed to infinity, and the transform built of it was NaN.
    struct Case {
        float degrees;
        float sin;
    } cases[] = {{90.0f, 1.0f}, {810.0f, 1.0f}, {-450.0f, -1.0f}, {3e38f, std::sin(std::fmod(3e38f, 360.0f) * 3.14159265f / 180.0f)}};
    for (const Case& c : cases) {
        const engine::Affine t = engine::Affine::trs({0, 0}, c.degrees, {1, 1});
        EXPECT_NEAR(t.b, c.sin, 1e-5f) << c.degrees;
        EXPECT_TRUE(std::isfinite(t.a) && std::isfinite(t.d)) << c.degrees;
    }
}

TEST(Spawning, CopiesLiveForTheTemplatesLifetimeThenGo) {
    TestEngine t(probeRegistry());
    t.load(R"({"objects": [
      {"name": "Glow", "template": true, "lifetime": 1.0, "size": [10, 10],
       "components": {"ImageWidget": {"sprite": "Glow"},
                      "AnimationPlayer": {"autoplay": "pulse", "clips": {"pulse": {"length": 1,
                        "tracks": [{"property": "scale", "keys": [[0, 1], [1, 3]]}]}}}}},
      {"name": "Spark", "parent": "Glow", "pos": [5, 0]}
    ]})");
    const std::size_t before = t.engine->scene()->objectCount();
    EXPECT_FALSE(t.obj("Glow").activeInHierarchy());
    for (int round = 0; round < 50; ++round) {
        engine::SceneObject* copy = t.engine->spawn(t.obj("Glow"), {300, 200});
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_EQ(copy->position(), (Vec2{300, 200}));
        ASSERT_EQ(copy->childCount(), 1u);
        EXPECT_EQ(copy->child(0)->position(), (Vec2{305, 200}));
        t.frames(30);
        EXPECT_NEAR(copy->localScale().x, 2.0f, 0.1f);  // its animation runs on the copy
    }
    t.frames(61);
    EXPECT_EQ(t.engine->scene()->objectCount(), before);  // memory stays flat
}

// A template whose copies spawn it again grows without end (a looping clip in it that
// spawns, say): live copies are capped per template and in all, and a refusal is logged once
// until a copy is made again.
TEST(Spawning, LiveCopiesAreCappedPerTemplateAndInAllAndRefusalsLogged) {
    TestEngine t(probeRegistry());
    std::string objects;
    for (int i = 0; i < 5; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "T)" + std::to_string(i) +
                   R"(", "template": true, "lifetime": 1.0, "size": [10, 10]})";
    t.load(R"({"objects": [)" + objects + "]}");
    engine::Scene& scene = *t.engine->scene();
    auto spawnMany = [&](const char* name, int n) {
        int made = 0;
        for (int i = 0; i < n; ++i) made += t.engine->spawn(t.obj(name), {0, 0}) != nullptr;
        return made;
    };
    const int most = engine::Engine::kMaxCopiesPerTemplate;
    const auto refusals = [&](const std::string& name) {
        const std::vector<std::string> lines = t.log.lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.starts_with("spawn of '" + name + "' refused"); });
    };
    EXPECT_EQ(spawnMany("T0", most + 40), most);
    EXPECT_EQ(scene.copiesOf("T0"), most);
    EXPECT_EQ(refusals("T0"), 1);
    EXPECT_EQ(t.log.lines().back(), "spawn of 'T0' refused: 64 of its copies and 64 in all are live (at most 64 and 256)");
    t.frames(61);  // the copies' lifetime ends
    EXPECT_EQ(scene.copiesOf("T0"), 0);
    EXPECT_EQ(spawnMany("T0", most + 1), most);
    EXPECT_EQ(refusals("T0"), 2) << "refused again after copies were made";
    // Other templates share the cap in all.
    for (const char* name : {"T1", "T2", "T3"}) EXPECT_EQ(spawnMany(name, most), most);
    EXPECT_EQ(scene.copyCount(), engine::Engine::kMaxCopies);
    EXPECT_EQ(spawnMany("T4", 3), 0);
    EXPECT_EQ(refusals("T4"), 1);
}

// Copies draw where the scene put their template: under its parent, so under whatever the
// scene lays out after that parent, and they still go when their lifetime ends.
TEST(Spawning, CopiesJoinTheTemplatesParentAndStillExpire) {
    TestEngine t(probeRegistry());
    t.load(R"({"objects": [
      {"name": "Layer", "pos": [100, 0]},
      {"name": "Glow", "parent": "Layer", "template": true, "lifetime": 0.5, "size": [10, 10],
       "components": {"ImageWidget": {"sprite": "Glow"}}},
      {"name": "Window", "size": [1920, 1080], "components": {"ImageWidget": {"sprite": "Panel"}}},
      {"name": "Root_Glow", "template": true, "lifetime": 0.5}
    ]})");
    const std::size_t before = t.engine->scene()->objectCount();
    engine::SceneObject* copy = t.engine->spawn(t.obj("Glow"), {300, 200});
    engine::SceneObject* root_copy = t.engine->spawn(t.obj("Root_Glow"), {300, 200});
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(root_copy, nullptr);
    EXPECT_EQ(copy->parent(), &t.obj("Layer"));
    EXPECT_EQ(copy->position(), (Vec2{300, 200}));
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(root_copy->parent(), nullptr);
    const auto& order = t.engine->scene()->ordered();
    const auto index = [&](const engine::SceneObject* o) {
        return std::find(order.begin(), order.end(), o) - order.begin();
    };
    EXPECT_LT(index(copy), index(&t.obj("Window")));
    EXPECT_GT(index(root_copy), index(&t.obj("Window")));
    t.frames(31);
    EXPECT_EQ(t.engine->scene()->objectCount(), before);
    EXPECT_EQ(t.obj("Layer").childCount(), 1u);  // the template alone
}

TEST(Animation, TracksInterpolateStepAndStopOrLoop) {
    TestEngine t(probeRegistry());
    t.load(R"({"objects": [
      {"name": "Door", "pos": [0, 0], "components": {"ImageWidget": {"sprite": "Closed"}}},
      {"name": "Anim", "components": {"AnimationPlayer": {"clips": {
        "Open": {"length": 1.0, "tracks": [
          {"object": "Door", "property": "position", "keys": [[0, [0, 0]], [1, [100, 50]]]},
          {"object": "Door", "property": "sprite", "keys": [[0, "Closed"], [0.5, "Open"]]},
          {"object": "Door", "property": "opacity", "keys": [[0, 0], [1, 1]]}]},
        "Blink": {"length": 0.5, "loop": true, "tracks": [
          {"object": "Door", "property": "active", "keys": [[0, true], [0.25, false]]}]}}}}}
    ]})");
    auto& anim = *t.obj("Anim").get<engine::AnimationPlayer>();
    auto& door = t.obj("Door");
    anim.Play("Open");
    t.frames(15);
    EXPECT_NEAR(door.localPosition().x, 25.0f, 0.01f);
    EXPECT_EQ(door.get<engine::ImageWidget>()->sprite, "Closed");
    t.frames(60);
    EXPECT_EQ(door.localPosition(), (Vec2{100, 50}));
    EXPECT_EQ(door.get<engine::ImageWidget>()->sprite, "Open");
    EXPECT_FALSE(anim.playing);
    anim.Play("Blink");
    t.frames(20);  // 0.333 s: inside the inactive half
    EXPECT_FALSE(door.active());
    t.frames(12);  // 0.533 s: wrapped into the active half
    EXPECT_TRUE(door.active());
    EXPECT_TRUE(anim.playing);
    anim.Play("Missing");
    EXPECT_EQ(anim.state, "Blink");
}

// What the game sets between two keys of an active or sprite track (an item picked up while
// its clip still runs) stays set until the clip reaches the track's next key or wraps.
TEST(Animation, SteppedTracksLeaveWhatTheGameSetsBetweenTheirKeys) {
    TestEngine t(probeRegistry());
    t.load(R"({"objects": [
      {"name": "Item", "components": {"ImageWidget": {"sprite": "A"}}},
      {"name": "Anim", "components": {"AnimationPlayer": {"clips": {
        "Show": {"length": 1.0, "tracks": [
          {"object": "Item", "property": "active", "keys": [[0, true]]},
          {"object": "Item", "property": "position", "keys": [[0, [0, 0]], [1, [0, 100]]]}]},
        "Cycle": {"length": 0.5, "loop": true, "tracks": [
          {"object": "Item", "property": "sprite", "keys": [[0, "A"], [0.25, "B"]]}]}}}}}
    ]})");
    auto& anim = *t.obj("Anim").get<engine::AnimationPlayer>();
    auto& item = t.obj("Item");
    auto& image = *item.get<engine::ImageWidget>();
    anim.Play("Show");
    EXPECT_TRUE(item.active());
    t.frames(6);
    item.setActive(false);
    t.frames(60);  // past the clip's end: hidden all the way, while the position moved on
    EXPECT_FALSE(item.active());
    EXPECT_FALSE(anim.playing);
    EXPECT_EQ(item.localPosition(), (Vec2{0, 100}));

    anim.Play("Cycle");
    t.frames(3);
    image.sprite = "X";
    t.frames(6);  // 0.15 s: before the next key
    EXPECT_EQ(image.sprite, "X");
    t.frames(9);  // 0.3 s: the key at 0.25 writes again
    EXPECT_EQ(image.sprite, "B");
    image.sprite = "X";
    t.frames(15);  // 0.55 s: the wrap reaches the key at 0
    EXPECT_EQ(image.sprite, "A");
}

TEST(SceneLoading, AsyncLoadSwapsSceneBetweenFramesAndReportsDone) {
    TestEngine t(probeRegistry(), {"tests/fixtures/demo.json", "tests/fixtures/no_such_scene.json"});
    t.load(kProbeSceneForApp());
    auto load = t.engine->loadSceneAsync(0);
    EXPECT_FALSE(load->isDone());
    for (int i = 0; i < 600 && !load->isDone(); ++i) {
        t.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_NE(t.engine->scene()->find("LaterButton"), nullptr);
    auto missing = t.engine->loadSceneAsync(1);
    for (int i = 0; i < 600 && !missing->isDone(); ++i) {
        t.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(missing->failed());
    EXPECT_NE(t.engine->scene()->find("LaterButton"), nullptr);  // the old scene stays
    EXPECT_TRUE(t.engine->loadSceneAsync(7)->failed());
}

// The mixers are the app's: a value written holds across a scene swap (Play again's fresh
// room), where the new scene's starting values count only for what the app has not seen.
TEST(Services, MixerValuesOutliveTheSceneThatDeclaredThem) {
    TestEngine t(probeRegistry());
    const std::string scene = R"({"mixers": [{"name": "BGM", "params": {"volume": 0}}], "objects": [{"name": "A"}]})";
    t.load(scene);
    ASSERT_TRUE(t.engine->setMixerParam("BGM", "volume", -80.0f));
    t.load(scene);
    EXPECT_FALSE(t.audio.audible("BGM")) << "the fresh scene's 0 dB must not turn the sound back on";
    t.load(R"({"mixers": [{"name": "BGM", "params": {"volume": 0, "extra": -3}}, {"name": "SFX", "params": {"p": -6}}],
               "objects": [{"name": "A"}]})");
    float db = 0.0f;
    EXPECT_TRUE(t.engine->mixerParam("BGM", "volume", db));
    EXPECT_EQ(db, -80.0f);
    EXPECT_FLOAT_EQ(t.engine->mixerGain("BGM"), -83.0f) << "a parameter new to the app takes the scene's value";
    EXPECT_FLOAT_EQ(t.audio.gains["SFX"], -6.0f);
    t.load(R"({"objects": [{"name": "A"}]})");
    EXPECT_FALSE(t.engine->setMixerParam("BGM", "volume", 0.0f)) << "only a mixer the scene plays through";
}

TEST(Services, MixersCursorAndLinks) {
    TestEngine t(probeRegistry());
    t.load(R"({"mixers": [{"name": "BGM", "params": {"volume": 0}}, {"name": "SFX", "params": {"MyExposedParam": -3}}],
               "objects": [{"name": "A"}]})");
    EXPECT_FLOAT_EQ(t.audio.gains["SFX"], -3.0f);
    EXPECT_TRUE(t.engine->setMixerParam("BGM", "volume", -80.0f));
    EXPECT_FALSE(t.audio.audible("BGM"));
    EXPECT_TRUE(t.audio.audible("SFX"));
    EXPECT_FALSE(t.engine->setMixerParam("BGM", "MyExposedParam", 0.0f));  // not exposed there
    const unsigned g = t.engine->cursor().generation;
    t.engine->setCursor("Cursor_Hand", {21, 4}, engine::CursorMode::Automatic);
    t.engine->setCursor("Cursor_Hand", {21, 4}, engine::CursorMode::Automatic);  // the same cursor again is no change
    EXPECT_EQ(t.engine->cursor().generation, g + 1);
    EXPECT_TRUE(t.engine->openUrl("https://example.com/"));
    EXPECT_EQ(t.links.opened.size(), 1u);
}
