// The logo screen and the scene loader, on the shipped logo scene: Play appears ten seconds of
// game time in, and pressing it loads the next scene behind the loading screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <variant>

#include "app/kinds.h"
#include "app/settings.h"
#include "engine_test_support.h"
#include "shell/Logo_Scene.h"
#include "shell/progress_bar.h"
#include "shell/sceneloader.h"

using testing_support::TestEngine;

namespace {

const std::string kLogo = std::string(ESCAPE_TEST_DIR) + "/../assets/scenes/logo.json";
const std::string kTarget = std::string(ESCAPE_TEST_DIR) + "/fixtures/shell_target.json";

struct LogoRig : TestEngine {
    explicit LogoRig(std::vector<std::string> build = {kLogo, kTarget}) : TestEngine(app::registry(), std::move(build)) {
        EXPECT_TRUE(engine->loadScene(0));
    }
    bool playShown() { return obj("Play").activeInHierarchy(); }
    bool loadingShown() { return obj("loadingScreen").activeInHierarchy(); }
    sceneloader& loader() { return *obj("Logo_Controller").get<sceneloader>(); }
    int sId() {
        const engine::FieldValue v = loader().schema().field("sId")->get(loader());
        return std::get<int>(v);
    }
    bool onTarget() { return engine->scene()->find(target) != nullptr; }
    std::string target = "Target";  // an object only the loaded scene has
    // Frames until the loaded scene is in, giving the loading worker real time; false after 5 s.
    bool framesUntilLoaded() {
        for (int i = 0; i < 5000 && !onTarget(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return onTarget();
    }
    int logged(const std::string& line) {
        int n = 0;
        for (const auto& l : log.lines()) n += l == line;
        return n;
    }
};

}  // namespace

TEST(ShellLogo, PlayAppearsTenSecondsOfGameTimeAfterTheSceneStarts) {
    LogoRig rig;
    EXPECT_FALSE(rig.playShown());
    EXPECT_FALSE(rig.loadingShown());
    rig.frames(593);  // 9.88 s
    EXPECT_FALSE(rig.playShown());
    rig.click({960, 840});  // where Play will be: nothing there yet
    EXPECT_FALSE(rig.loadingShown());
    // The delay is game time: a held clock holds it.
    rig.engine->clock().setTimeScale(0.0f);
    rig.frames(600);
    EXPECT_FALSE(rig.playShown());
    rig.engine->clock().setTimeScale(1.0f);
    rig.frames(6);
    EXPECT_TRUE(rig.playShown());
}

TEST(ShellLogo, PlayShowsTheLoadingScreenAndTheNextSceneReplacesTheLogo) {
    LogoRig rig;
    rig.frames(610);
    ASSERT_TRUE(rig.playShown());
    rig.click({960, 840});
    ASSERT_FALSE(rig.onTarget()) << "the load runs in the background";
    EXPECT_TRUE(rig.loadingShown());
    EXPECT_EQ(rig.sId(), 1);
    EXPECT_EQ(rig.engine->scene()->routines().running(), 1u) << "polling once per frame";
    EXPECT_TRUE(rig.framesUntilLoaded());
    EXPECT_EQ(rig.engine->scene()->find("Play"), nullptr) << "the logo scene is gone";
}

TEST(ShellLogo, EveryPressStartsALoadOfItsOwnWithTheIndexJustStored) {
    LogoRig rig;
    rig.frames(1);
    // An index with no scene: each routine's first step, inside NextScene, requests its own
    // load with the new index and finds it done at once.
    rig.loader().NextScene(7);
    rig.loader().NextScene(7);
    EXPECT_EQ(rig.logged("error: no scene at build index 7"), 2);
    EXPECT_EQ(rig.sId(), 7);
    EXPECT_TRUE(rig.loadingShown()) << "the loader never hides it";
    EXPECT_EQ(rig.engine->scene()->routines().running(), 0u);

    // Two presses while a real load is pending: two routines, two loads, one scene at the end.
    rig.loader().NextScene(1);
    rig.loader().NextScene(1);
    EXPECT_EQ(rig.engine->scene()->routines().running(), 2u);
    EXPECT_TRUE(rig.framesUntilLoaded());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    rig.frames(2);
    EXPECT_TRUE(rig.onTarget());
}

// The shipped build: the logo's Play loads the room, which starts afresh.
TEST(ShellLogo, PlayLoadsTheShippedRoom) {
    std::string error;
    auto settings = app::loadSettings(app::defaultSettingsPath(), error);
    ASSERT_TRUE(settings) << error;
    ASSERT_EQ(settings->start_scene, 0);
    LogoRig rig(settings->scenes);
    rig.target = "mainscript";
    rig.frames(610);
    rig.click({960, 840});
    ASSERT_TRUE(rig.framesUntilLoaded());
    engine::Component* room = rig.engine->scene()->single("Main_Script");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(std::get<bool>(room->schema().field("finished")->get(*room)), false);
}

// While Play is hidden a bar fills by the game time gone of its ten seconds, at any frame
// rate; Play takes its place when the ten seconds are up.
TEST(ShellLogo, TheBarFillsOverTheTenSecondsAtEveryFrameRate) {
    for (const int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        LogoRig rig;
        const float dt = 1.0f / static_cast<float>(fps);
        const auto fill = [&] { return shell::shownFill(&rig.obj("Play_Progress_Fill")); };
        rig.frames(1, dt);  // the scene starts, and the ten seconds with it
        const double started = rig.engine->clock().time();
        EXPECT_EQ(fill(), 0.0f);
        for (const double at : {2.5, 5.0, 9.5}) {
            while (rig.engine->clock().time() - started < at - 1e-6) rig.frames(1, dt);
            EXPECT_NEAR(fill(), at / 10.0, 1e-4) << "at " << at << " s";
            EXPECT_TRUE(rig.obj("Play_Progress").activeInHierarchy());
            EXPECT_FALSE(rig.playShown());
        }
        // The left edge stays put as it fills.
        const engine::SceneObject& f = rig.obj("Play_Progress_Fill");
        const engine::SceneObject& bar = rig.obj("Play_Progress");
        EXPECT_NEAR(f.position().x - f.size().x * fill() / 2, bar.position().x - f.size().x / 2, 0.01f);
        rig.frames(fps, dt);
        EXPECT_TRUE(rig.playShown());
        EXPECT_FALSE(rig.obj("Play_Progress").activeInHierarchy()) << "Play takes the bar's place";
    }
}

// The loading screen's bar shows the load as it goes, never going back, and the load reports
// itself complete once the next scene is in.
TEST(ShellLogo, TheLoadingBarFollowsTheLoadUpToFull) {
    LogoRig rig;
    rig.frames(610);
    rig.click({960, 840});
    ASSERT_TRUE(rig.loadingShown());
    std::vector<float> shown;
    for (int i = 0; i < 5000 && !rig.onTarget(); ++i) {
        shown.push_back(shell::shownFill(&rig.obj("Loading_Fill")));
        rig.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(rig.onTarget());
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GE(shown.front(), 0.0f);
    EXPECT_LE(shown.back(), 1.0f);
}

TEST(ShellLogo, ALoadsProgressRisesToFullAndStaysThere) {
    LogoRig rig;
    const auto load = rig.engine->loadSceneAsync(1);
    float last = load->progress();
    EXPECT_GE(last, 0.0f);
    for (int i = 0; i < 5000 && !load->isDone(); ++i) {
        rig.frames(1);
        EXPECT_GE(load->progress(), last);
        last = load->progress();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    // A load that cannot start is done, and full, at once.
    EXPECT_EQ(rig.engine->loadSceneAsync(7)->progress(), 1.0f);
}
