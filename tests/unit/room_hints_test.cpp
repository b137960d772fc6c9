// Hints: the three rungs composed from the scene's player-facing names and the phrasing of each
// kind of step, and the Hint button's answers on the shipped room over a planner the test
// drives: the rungs in turn, back to the first on progress, the count the credits show, and
// the answers when there is no planner or no step left.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "room/hint_text.h"
#include "room/hints.h"
#include "room_test_support.h"

using engine::PlannedStep;
using engine::StepKind;
using room::HintRung;
using room_testing::Room;

namespace {

// Names as a scene would give them; an object left out is called by its scene name.
const std::map<std::string, std::string> kNames = {{"BG_2", "second wall"},
                                                   {"BG_4", "fourth wall"},
                                                   {"Lid", "barrel's lid"},
                                                   {"Barrel", "barrel"},
                                                   {"Recess", "recess"},
                                                   {"Gem_Icon", "pink diamond"},
                                                   {"Jar", "water jar"},
                                                   {"Jar_Icon", "water jar"},
                                                   {"Tablet", "clay tablet"},
                                                   {"Lid_Check", "lid's green button"},
                                                   {"Scroll_Icon", "dot scroll"},
                                                   {"Dots", "dot lock"},
                                                   {"Dot_Check", "dot lock's green button"},
                                                   {"Tablet_View", "clay tablet"}};

// The name source handed to room::hintText in place of the scene's own. `plural` is asked for when
// a step needs more than one of a thing: Gem_Icon gives "pink diamond" alone and "pink diamonds"
// in the plural.
std::string nameOf(std::string_view object, bool plural) {
    const auto it = kNames.find(std::string(object));
    // The fallback comes before the plural is looked at, so an object without an entry is returned
    // unchanged and never gains an "s".
    if (it == kNames.end()) return std::string(object);
    if (!plural) return it->second;
    // "recess" is the one name here that cannot simply take an "s"; a new entry with an irregular
    // plural needs its own case too.
    return it->second == "recess" ? "recesses" : it->second + "s";
}

// Composes all three rungs from the same steps, in the order of Case::expected, so the two vectors
// compare index by index.
std::vector<std::string> rungs(const std::vector<PlannedStep>& steps) {
    std::vector<std::string> out;
    for (HintRung r : {HintRung::Where, HintRung::What, HintRung::How})
        out.push_back(room::hintText(r, steps, nameOf));
    return out;
}

}  // namespace

TEST(HintText, EachKindOfStepReadsWhereWhatAndHowFromItsNames) {
    struct Case {
        const char* what;
        // A step reads: kind, wall, close-up, the thing acted on, the item used, how many. An
        // empty string means that part does not apply, as with the wall of a scroll read in the
        // strip.
        std::vector<PlannedStep> steps;
        std::vector<std::string> expected;  // where, what, how
    };
    // For example, a Drop of 2 Gem_Icon followed by a Check in the same wall and close-up: the
    // count turns the What rung into "Two pink diamonds", and the Check shows up only in How, as
    // "then press the lid's green button". A Check on another wall is left out altogether.
    const Case cases[] = {
        {"a pickup on the wall",
         {{StepKind::PickUp, "BG_2", "", "Jar", "", 1}},
         {"The second wall: the water jar", "The water jar can be taken", "Press the water jar to take it"}},
        {"an open names what opens, not the close-up it opens",
         {{StepKind::Open, "BG_4", "Lid", "Barrel", "", 1}},
         {"The fourth wall: the barrel", "The barrel's lid is worth a closer look",
          "Press the barrel to look closer"}},
        {"a read in the strip, from any wall",
         {{StepKind::Read, "", "", "", "Scroll_Icon", 1}},
         {"The dot scroll in the strip", "The dot scroll in the strip holds a clue",
          "Tap the dot scroll in the strip to read it"}},
        {"one item dropped in a close-up",
         {{StepKind::Drop, "BG_2", "Tablet_View", "Tablet", "Jar_Icon", 1}},
         {"The second wall: the clay tablet, up close", "The water jar fits the clay tablet",
          "Drag the water jar onto the clay tablet"}},
        {"two of an item, then the check in the same close-up",
         {{StepKind::Drop, "BG_4", "Lid", "Recess", "Gem_Icon", 2},
          {StepKind::Check, "BG_4", "Lid", "Lid_Check", "", 1}},
         {"The fourth wall: the barrel's lid, up close", "Two pink diamonds fit the barrel's lid",
          "Drag a pink diamond onto each recess, then press the lid's green button"}},
        {"an answer, then its check",
         {{StepKind::Answer, "BG_2", "Dots", "Dots", "", 1},
          {StepKind::Check, "BG_2", "Dots", "Dot_Check", "", 1}},
         {"The second wall: the dot lock, up close", "The dot lock opens to the answer its clue gives",
          "Set the dot lock as its clue shows, then press the dot lock's green button"}},
        {"a check on its own",
         {{StepKind::Check, "BG_4", "Lid", "Lid_Check", "", 1}},
         {"The fourth wall: the barrel's lid, up close", "The barrel's lid is ready to be tried",
          "Press the lid's green button"}},
        {"what follows elsewhere, or is no check, stays for the next hint",
         {{StepKind::PickUp, "BG_2", "", "Jar", "", 1}, {StepKind::Check, "BG_4", "Lid", "Lid_Check", "", 1}},
         {"The second wall: the water jar", "The water jar can be taken", "Press the water jar to take it"}},
        {"a name missing from the scene shows as the object's own",
         {{StepKind::PickUp, "BG_2", "", "Unnamed_Thing", "", 1}},
         {"The second wall: the Unnamed_Thing", "The Unnamed_Thing can be taken",
          "Press the Unnamed_Thing to take it"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rungs(c.steps), c.expected);
    }
    // With no steps there is nothing to name, and the text is empty rather than a sentence with
    // gaps.
    EXPECT_EQ(room::hintText(HintRung::Where, {}, nameOf), "");
}

namespace {

// A planner whose answer the test sets; it notes the engine it was asked about.
class FakePlanner final : public engine::Planner {
public:
    std::vector<PlannedStep> steps;
    // Stands for how far the room has got. Tests change it to signal progress; changing `steps`
    // alone signals none.
    std::uint64_t key = 1;
    // Only compared with the room's engine, never followed.
    const engine::Engine* asked = nullptr;
    std::size_t asked_max = 0;

    // Clamps `max` to the steps there are, since an iterator moved past the end would be
    // undefined. Two steps and a max of 1 give the first; no steps give an empty list, which the
    // button answers with kNoWayOut.
    std::vector<PlannedStep> nextSteps(const engine::Engine& live, std::size_t max) override {
        asked = &live;
        asked_max = max;
        return {steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(std::min(max, steps.size()))};
    }
    std::uint64_t progressKey(const engine::Engine&) override { return key; }
};

// The room goes on asking this planner at each press, so it must outlive the room: the tests
// declare it first. A null planner is allowed and gives kNoPlanner.
Room shippedRoom(engine::Planner* planner) {
    return Room(room_testing::fixtureText("../../assets/scenes/room.json"), true, planner);
}

// Presses the Hint button as a finger would and returns what the hint's toast says.
std::string pressHint(Room& r) {
    const engine::Vec2 at = r.obj("Hint_Button").position();
    r.engine->pointerDown(at);
    r.frames(1);
    r.engine->pointerUp(at);
    r.frames(1);
    // A non-fatal check, because ASSERT_* cannot be used in a function that returns a value; the
    // label's text is returned even if the toast is hidden.
    EXPECT_TRUE(r.active("Hint_Toast"));
    return r.label("Hint_Toast").text;
}

// The scene must hold a "Hints" script of this type, as the cast's result is used at once.
Hints& hintsOf(Room& r) { return *dynamic_cast<Hints*>(r.engine->scene()->single("Hints")); }

}  // namespace

TEST(Hints, EachPressGivesTheNextRungUntilProgressStartsThemAgain) {
    FakePlanner planner;
    // Both steps lie in one close-up, so the How rung joins them. The names now come from the
    // shipped scene, not from kNames.
    planner.steps = {
        {StepKind::Drop, "BG_4", "Diamonmd_Stenzil_View", "Diamond_Ph_1", "Pink_Diamond_Icon", 2},
        {StepKind::Check, "BG_4", "Diamonmd_Stenzil_View", "Barrel_Open_Check", "", 1}};
    Room r = shippedRoom(&planner);
    EXPECT_EQ(r.label("Credits_Hints").text, "Hints used: 0");

    const std::string where = "The fourth wall: the barrel's lid, up close";
    const std::string what = "Two pink diamonds fit the barrel's lid";
    const std::string how = "Drag a pink diamond onto each recess, then press the lid's green button";
    EXPECT_EQ(pressHint(r), where);
    EXPECT_EQ(planner.asked, r.engine.get());
    EXPECT_EQ(pressHint(r), what);
    EXPECT_EQ(pressHint(r), how);
    EXPECT_EQ(pressHint(r), how) << "the last rung repeats";
    // Looking around changes the steps but not the key: the rungs go on.
    planner.steps = {{StepKind::PickUp, "BG_1", "", "Water_Bowl", "", 1}};
    // The key is still 1, so the rung stays at How although the step is a new one: the text is the
    // How of a pickup.
    EXPECT_EQ(pressHint(r), "Press the water jar to take it");
    // Progress: the first rung again, for the new first step.
    planner.key = 2;
    EXPECT_EQ(pressHint(r), "The first wall: the water jar");
    EXPECT_TRUE(r.logged("Hint: The first wall: the water jar"));
    // A step in the strip is taken on the wall in view.
    planner.key = 3;
    planner.steps = {{StepKind::Read, "", "", "Dot_Clue_Zoom", "Dot_Scroll_Clue_Icon", 1}};
    // The step names no wall, so the hint has to take it from the view; moving to the third wall
    // makes that visible in the text.
    r.op("Goto_3rd_BG");
    EXPECT_EQ(pressHint(r), "The third wall: the dot scroll in the strip");
    // Four presses on the first steps, one after they changed, and one for each of the two new
    // keys: 4 + 1 + 2 = 7. The repeated last rung counts too.
    EXPECT_EQ(hintsOf(r).used(), 7);
    EXPECT_EQ(r.label("Credits_Hints").text, "Hints used: 7");
}

TEST(Hints, ThePressesThatGiveNoHintAreNotCounted) {
    {
        SCOPED_TRACE("no planner");
        Room r = shippedRoom(nullptr);
        EXPECT_EQ(pressHint(r), Hints::kNoPlanner);
        EXPECT_EQ(hintsOf(r).used(), 0);
    }
    FakePlanner planner;  // no steps
    Room r = shippedRoom(&planner);
    EXPECT_EQ(pressHint(r), Hints::kNoWayOut);
    r.ms->Great_Escape_Function();
    // The planner still has no steps, so this also shows that the escape is answered ahead of the
    // empty plan.
    EXPECT_EQ(pressHint(r), Hints::kEscaped);
    EXPECT_EQ(hintsOf(r).used(), 0);
    EXPECT_EQ(r.label("Credits_Hints").text, "Hints used: 0");
}

TEST(Hints, TheButtonAnswersOverACloseUpAndWithAnItemRaised) {
    FakePlanner planner;
    planner.steps = {{StepKind::PickUp, "BG_1", "", "Water_Bowl", "", 1}};
    Room r = shippedRoom(&planner);
    r.op("Barrel_Close_View");
    r.frames(1);
    // Without the close-up really open, the press below would prove nothing about answering over
    // it.
    ASSERT_TRUE(r.active("Zoom_Window_Image"));
    EXPECT_EQ(pressHint(r), "The first wall: the water jar");
    EXPECT_TRUE(r.active("Diamonmd_Stenzil_View")) << "the hint leaves the close-up open";
    r.op("Zoom_Window_Exit");
    r.hold({"Water_Bowl_Icon"});
    r.frames(1);
    auto* tap = r.engine->scene()->single("TapToUse");
    ASSERT_TRUE(tap);
    tap->call("Select", 1);
    r.frames(1);
    // Confirms that the item is raised, with its cover over the room, before the button is pressed
    // through it.
    ASSERT_TRUE(r.active("Use_Cover"));
    // The second rung, not the first: the key has not changed, so opening a close-up, leaving it
    // and raising an item do not start the rungs again.
    EXPECT_EQ(pressHint(r), "The water jar can be taken");
    EXPECT_EQ(hintsOf(r).used(), 2);
}
