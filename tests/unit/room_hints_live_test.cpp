// Hints from the game's own planner on the shipped room. Followed step by step, the planner's
// next step is the plan's; played in another order than the plan's, it still finds the step
// that is left; and a hint asked with a drag under way, under a full-screen advert or with a
// close-up open answers for the room as it stands, the rungs going on where they were, since
// none of those is progress.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/settings.h"
#include "app/solve.h"
#include "room/hints.h"
#include "room_test_support.h"
#include "script/script.h"

using room_testing::Room;

namespace {

const std::string kAssets = std::string(ESCAPE_TEST_DIR) + "/../assets";

struct LiveRoom {
    app::Settings settings;
    std::unique_ptr<solver::RoomPlanner> planner;
    std::unique_ptr<Room> room;

    LiveRoom() {
        std::string error;
        auto loaded = app::loadSettings(kAssets + "/settings.json", error);
        if (!loaded) throw std::runtime_error(error);
        settings = *loaded;
        planner = app::plannerFor(settings, 60.0f);
        room = std::make_unique<Room>(room_testing::fixtureText("../../assets/scenes/room.json"), true,
                                      planner.get(), kAssets + "/scenes/room.json");
    }

    Hints& hints() const { return *dynamic_cast<Hints*>(room->engine->scene()->single("Hints")); }
    std::string give() {
        hints().Give();
        return room->label("Hint_Toast").text;
    }
    void play(const std::string& lines) {
        const script::ScriptResult r = script::runScriptText(*room->engine, lines, "lines.txt", 60.0f);
        ASSERT_EQ(r.status, 0) << r.message;
    }
    const solver::Solution& plan() { return planner->planFor(room->engine->scene()->file()); }
};

// The lines of tests/walkthroughs/escape.txt before the line that starts with `until`.
std::string escapeUntil(const std::string& until) {
    std::ifstream in(std::string(ESCAPE_TEST_DIR) + "/walkthroughs/escape.txt");
    std::string line, out;
    while (std::getline(in, line) && line.rfind(until, 0) != 0) out += line + "\n";
    return out;
}

}  // namespace

TEST(HintsLive, FollowedStepByStepTheNextStepIsThePlansNext) {
    LiveRoom live;
    const solver::Solution& plan = live.plan();
    ASSERT_TRUE(plan.escaped);
    for (const solver::SolvedStep& step : plan.steps) {
        if (!step.wait) {
            SCOPED_TRACE(step.planned.thing + " " + step.planned.item);
            const auto next = live.planner->nextSteps(*live.room->engine, 1);
            ASSERT_EQ(next.size(), 1u);
            EXPECT_EQ(next[0].kind, step.planned.kind);
            EXPECT_EQ(next[0].thing, step.planned.thing);
            EXPECT_EQ(next[0].item, step.planned.item);
        }
        // And a moment to look: what a pickup puts into the strip arrives a tenth of a second on.
        std::string lines;
        for (const std::string& l : step.lines) lines += l + "\n";
        live.play(lines + "wait 0.5\n");
    }
}

TEST(HintsLive, PlayedInAnotherOrderThanThePlansTheStepLeftIsHinted) {
    struct Case {
        const char* what;
        const char* until;  // escape.txt played up to this line
        const char* where;
    };
    const Case cases[] = {
        {"both diamonds taken before either is set, the potion in hand", "# --- Wall 2: pour the potion",
         "The second wall: the pedestal"},
        {"the key in hand: it stays pressable where it fell", "# --- Wall 3: the key in the door",
         "The third wall: the keyhole"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LiveRoom live;
        live.play(escapeUntil(c.until));
        EXPECT_EQ(live.give(), c.where);
    }
}

TEST(HintsLive, AHintMidDragUnderAnAdvertOrInACloseUpAnswersForTheRoomAsItStands) {
    LiveRoom live;
    Room& r = *live.room;
    EXPECT_EQ(live.give(), "The first wall: the water jar");
    live.play("click Water_Bowl\nwait 0.5\n");
    ASSERT_EQ(r.img("slot_1").sprite, "waterBowl-Icon");
    const std::string where = live.give();

    // The jar dragged out of the strip is still held: the same step's second rung.
    const engine::Vec2 slot = r.obj("slot_1").position();
    r.engine->pointerDown(slot);
    r.frames(1);
    for (int i = 1; i <= 10; ++i) {
        r.engine->pointerMove({slot.x - 60.0f * i, slot.y + 20.0f * i});
        r.frames(1);
    }
    ASSERT_TRUE(r.engine->pointerState().dragging());
    const std::string what = live.give();
    r.engine->pointerUp({slot.x - 600.0f, slot.y + 200.0f});
    r.frames(2);

    // A full-screen advert over the room: the third rung.
    r.ads.full_screen = true;
    r.frames(1);
    const std::string how = live.give();
    r.ads.full_screen = false;
    r.frames(1);

    // A close-up open: the how again.
    r.op("Barrel_Close_View");
    r.frames(1);
    ASSERT_TRUE(r.active("Zoom_Window_Image"));
    EXPECT_EQ(live.give(), how);
    EXPECT_EQ(live.hints().used(), 5);

    // The same step's rungs at rest, on a fresh room in the same state.
    LiveRoom rest;
    rest.play("click Water_Bowl\nwait 0.5\n");
    EXPECT_EQ(rest.give(), where);
    EXPECT_EQ(rest.give(), what);
    EXPECT_EQ(rest.give(), how);
}
