// The hints' planner on a live room: the next steps from the game as the player left it, in
// whatever order they took the others, and a progress key that moves only on progress.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/settings.h"
#include "app/solve.h"
#include "platform/engine.h"
#include "script/script.h"
#include "solver/planner.h"

namespace {

class LivePlanner : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        settings = app::loadSettings(app::defaultSettingsPath(), error);
        ASSERT_TRUE(settings) << error;
        planner = app::plannerFor(*settings, 60.0f);
        live = app::sandboxFor(*settings, settings->scenes.at(1), "1", 60.0f);
        ASSERT_TRUE(live);
        engine = live->restart();
        ASSERT_TRUE(engine);
    }

    void play(const std::string& lines) {
        const script::ScriptResult r = script::runScriptText(*engine, lines, "live.txt", 60.0f);
        ASSERT_EQ(r.status, 0) << r.message;
    }

    engine::PlannedStep next() {
        const auto steps = planner->nextSteps(*engine, 1);
        return steps.empty() ? engine::PlannedStep{} : steps.front();
    }

    std::optional<app::Settings> settings;
    std::unique_ptr<solver::RoomPlanner> planner;
    std::unique_ptr<solver::Sandbox> live;
    engine::Engine* engine = nullptr;
};

TEST_F(LivePlanner, TheFirstStepIsWhereTheRoomStartsAndLookingAroundIsNoProgress) {
    const engine::PlannedStep first = next();
    EXPECT_EQ(first.kind, engine::StepKind::PickUp);
    EXPECT_EQ(first.thing, "Water_Bowl");
    EXPECT_EQ(first.wall, "BG_1");
    const std::uint64_t key = planner->progressKey(*engine);
    play("click op:Main_Script.Goto_2nd_BG\nclick Height_Puzzle_View\n");
    EXPECT_EQ(planner->progressKey(*engine), key);
    EXPECT_EQ(next().thing, "Water_Bowl");
    play("click op:Main_Script.Zoom_Window_Exit\nclick op:Main_Script.Goto_1st_BG\nclick Water_Bowl\n");
    EXPECT_NE(planner->progressKey(*engine), key);
    EXPECT_NE(next().thing, "Water_Bowl");
}

TEST_F(LivePlanner, StepsTakenOutOfTheirOrderCountAsDone) {
    // The sword's tip from the second wall before anything on the first.
    play("click op:Main_Script.Goto_2nd_BG\nclick Sword_Piece_3\n");
    for (const engine::PlannedStep& s : planner->nextSteps(*engine, 8)) EXPECT_NE(s.thing, "Sword_Piece_3");
    EXPECT_EQ(next().thing, "Water_Bowl");
}

// The plan's own first `until` steps, played on the live room.
std::string planLines(const solver::Solution& plan, std::size_t until) {
    std::string lines;
    for (std::size_t i = 0; i < until && i < plan.steps.size(); ++i)
        for (const std::string& l : plan.steps[i].lines) lines += l + "\n";
    return lines;
}

TEST_F(LivePlanner, MidChainTheNextStepIsWhatTheLockJustOpenedShows) {
    const solver::Solution& plan = planner->planFor(settings->scenes.at(1));
    ASSERT_TRUE(plan.escaped);
    std::size_t swap = 0;
    for (std::size_t i = 0; i < plan.steps.size(); ++i)
        if (plan.steps[i].planned.thing == "Butterfly_Puzzle") swap = i;
    ASSERT_GT(swap, 0u);
    // Up to the five-symbol lock: its chest shows the first diamond, the next thing to take,
    // on the fourth wall, whatever close-up was left open.
    play(planLines(plan, swap + 1));
    const engine::PlannedStep step = next();
    EXPECT_EQ(step.kind, engine::StepKind::PickUp);
    EXPECT_EQ(step.thing, "PinK_Diamond_1");
    EXPECT_EQ(step.wall, "BG_4");
}

TEST_F(LivePlanner, OnceEscapedNothingIsLeft) {
    const solver::Solution& plan = planner->planFor(settings->scenes.at(1));
    ASSERT_TRUE(plan.escaped);
    std::string lines;
    for (const solver::SolvedStep& s : plan.steps)
        for (const std::string& l : s.lines) lines += l + "\n";
    play(lines);
    EXPECT_TRUE(planner->nextSteps(*engine, 3).empty());
}

}  // namespace
