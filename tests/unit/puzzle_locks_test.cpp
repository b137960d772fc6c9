// The dot pattern, the height sliders, the barrel and the sword stencil.
#include <gtest/gtest.h>

#include <set>

#include "puzzles/Dot_Button_ID.h"
#include "room_test_support.h"

using room_testing::Room;

namespace {

// The eleven dots, out of 27, that must be selected, with no others, for the lock to open.
const std::set<int> kPattern = {1, 4, 7, 8, 9, 11, 14, 17, 19, 23, 25};

Dot_Button_ID& dot(Room& r, int n) { return *r.obj("Dot_" + std::to_string(n)).get<Dot_Button_ID>(); }

// Runs each dot's Click operation through the binding code, as a button would. Click is a toggle,
// so the dots must start unselected; the set holds no number twice, which would switch a dot off
// again.
void select(Room& r, const std::set<int>& dots) {
    for (int n : dots) engine::runBindings({{&dot(r, n), dot(r, n).schema().opIndex("Click"), {}}});
}

int selectedCount(Room& r) {
    int n = 0;
    // Covers all 27 dots and not just the pattern, so a dot left selected elsewhere is counted
    // too. Clicked adds 1 when true.
    for (int i = 1; i <= 27; ++i) n += dot(r, i).Clicked;
    return n;
}

// Index 0 goes to Height_1 and index 4 to Height_5. The values are written straight into the
// sliders, with no dragging involved.
void setHeights(Room& r, std::array<float, 5> v) {
    for (int i = 0; i < 5; ++i) r.obj("Height_" + std::to_string(i + 1)).get<engine::SliderWidget>()->value = v[i];
}

}  // namespace

TEST(DotPuzzle, ClickTogglesTheDotAndItsSize) {
    Room r;
    dot(r, 5).Click();
    EXPECT_TRUE(dot(r, 5).Clicked);
    // The size mirrors the selection: 0.6 while selected and back to 1 after the second click.
    EXPECT_EQ(r.obj("Dot_5").localScale(), (engine::Vec2{0.6f, 0.6f}));
    dot(r, 5).Click();
    EXPECT_FALSE(dot(r, 5).Clicked);
    EXPECT_EQ(r.obj("Dot_5").localScale(), (engine::Vec2{1, 1}));
}

TEST(DotPuzzle, AnythingButThePatternWithTheClueSeenFailsAndClearsEveryDot) {
    // One set has a dot too many (2) and the other lacks one (23), so neither a test for "contains
    // the pattern" nor one for "nothing outside the pattern" would be enough to reject both.
    std::set<int> plus_one = kPattern, minus_one = kPattern;
    plus_one.insert(2);
    minus_one.erase(23);
    struct Case {
        const char* what;
        std::set<int> dots;
        bool clue;
    };
    const Case cases[] = {
        {"pattern, clue not seen", kPattern, false},
        {"pattern and one more", plus_one, true},
        {"ten of the eleven", minus_one, true},
        {"nothing", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new room for each case, as sounds, flags and selected dots would otherwise carry over
        // into the next count.
        Room r;
        r.ms->Dot_Clue_Viewed = c.clue;
        select(r, c.dots);
        r.op("Dot_Check");
        EXPECT_EQ(r.played("Wrong__Audio"), 1u);
        EXPECT_EQ(selectedCount(r), 0);
        // Dot_1 belongs to the pattern, so in the first three cases it was shrunk to 0.6 and must
        // have been put back, not just marked unselected.
        EXPECT_EQ(r.obj("Dot_1").localScale(), (engine::Vec2{1, 1}));
        EXPECT_FALSE(r.active("Dot_Chest_Open"));
    }
}

TEST(DotPuzzle, ThePatternWithTheClueSeenOpensTheDotChest) {
    Room r;
    r.ms->Dot_Clue_Viewed = true;
    // Opens the view first, so that finding the group hidden and Zoom_Window_Call false afterwards
    // shows that success closed it.
    r.op("Dot_Group_View_");
    r.hold({"Dot_Scroll_Clue_Icon", "Key_Icon"});
    select(r, kPattern);
    r.op("Dot_Check");
    EXPECT_FALSE(r.active("Dot_Puzzle_Group"));
    EXPECT_FALSE(r.ms->Zoom_Window_Call);
    EXPECT_EQ(r.played("Magic_Audio"), 1u);
    EXPECT_EQ(r.glows(), 1);
    EXPECT_TRUE(r.active("Dot_Chest_Open"));
    EXPECT_FALSE(r.active("Dot_Chest_Close"));
    // The scroll is spent by opening the chest, which takes the two held items down to one; the
    // key then stands in slot_1.
    EXPECT_EQ(r.ms->Slots.size(), 1u);
    EXPECT_EQ(r.img("slot_1").sprite, "key-icon") << "the strip is refreshed at once";
    EXPECT_EQ(selectedCount(r), 11) << "success leaves the dots as they are";
}

TEST(HeightPuzzle, TheHeightsMustMatchExactlyAndTheClueBeSeen) {
    struct Case {
        std::array<float, 5> v;
        bool clue;
        bool opens;
    };
    // Each failing row breaks one condition: the clue is missing, the first height is off by
    // 0.0001, or the last two heights are exchanged. The small difference shows that no tolerance
    // is allowed.
    const Case cases[] = {
        {{3, 5, 2, 3, 4}, false, false},
        {{3.0001f, 5, 2, 3, 4}, true, false},
        {{3, 5, 2, 4, 3}, true, false},
        {{3, 5, 2, 3, 4}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.v) + (c.clue ? " seen" : " unseen"));
        Room r;
        r.op("Height_Puzzle_View");
        r.hold({"Height_Scroll_Icon", "Portion_Icon"});
        r.ms->Height_CLue_Viewed = c.clue;
        setHeights(r, c.v);
        r.op("Height_Puzzle_Check");
        EXPECT_EQ(r.played("Wrong__Audio"), c.opens ? 0u : 1u);
        EXPECT_EQ(r.active("Portion_Chest_Open"), c.opens);
        EXPECT_EQ(r.active("PortioN_Chest_Close"), !c.opens);
        EXPECT_EQ(r.active("Height_Puzzle_Group"), !c.opens);
        // A failed check keeps both items and the scroll stays first; success removes the scroll,
        // so the portion moves into slot_1.
        EXPECT_EQ(r.ms->Slots.size(), c.opens ? 1u : 2u);
        EXPECT_EQ(r.img("slot_1").sprite, c.opens ? "portion_Icon" : "Height_Scroll_Icon");
        EXPECT_EQ(r.glows(), c.opens ? 1 : 0);
        EXPECT_FLOAT_EQ(r.obj("Height_1").get<engine::SliderWidget>()->value, c.v[0]) << "sliders stay";
    }
}

TEST(HeightPuzzle, ACheckAfterViewingTheClueSucceedsWithoutMovingTheSliders) {
    Room r;
    // The heights are right before the clue is seen, so the first check fails for want of the clue
    // alone. That failure must leave the sliders alone, or the second check could not pass.
    setHeights(r, {3, 5, 2, 3, 4});
    r.op("Height_Puzzle_Check");
    EXPECT_FALSE(r.active("Portion_Chest_Open"));
    r.ms->Height_CLue_Viewed = true;
    r.op("Height_Puzzle_Check");
    EXPECT_TRUE(r.active("Portion_Chest_Open"));
}

TEST(ItemLocks, TheBarrelOpensWithBothDiamondsPlaced) {
    Room r;
    // With the view open, the first check shows that a failure leaves Zoom_Window_Call set, and
    // the second that success clears it.
    r.op("Barrel_Close_View");
    // One diamond is not enough: the wrong sound plays and the barrel stays shut until the second
    // flag is set as well.
    r.ms->Diamond_1_Placed = true;
    r.op("Barrel_Open_Check");
    EXPECT_EQ(r.played("Wrong__Audio"), 1u);
    EXPECT_TRUE(r.active("Barrel_Close"));
    EXPECT_TRUE(r.ms->Zoom_Window_Call);
    r.ms->Diamond_2_Placed = true;
    r.op("Barrel_Open_Check");
    EXPECT_EQ(r.played("Magic_Audio"), 1u);
    EXPECT_EQ(r.glows(), 1);
    EXPECT_FALSE(r.ms->Zoom_Window_Call);
    EXPECT_FALSE(r.active("Diamonmd_Stenzil_View"));
    EXPECT_FALSE(r.active("Barrel_Close"));
    EXPECT_TRUE(r.active("Barrel_Open"));
}

TEST(ItemLocks, TheStencilOpensTheTrunkWithAllThreePieces) {
    Room r;
    r.op("Sword_Stenzil_Group_View");
    // Piece 2 is the one left out. Setting the flags does not show the pieces, so piece 1 is made
    // visible by hand to see whether a failed check hides it.
    r.ms->Sword_1_Placed = r.ms->Sword_3_Placed = true;
    r.obj("Sword_Pice_1_Active").setActive(true);
    r.op("Sword_Stenzil_Puzzle_Check");
    EXPECT_EQ(r.played("Wrong__Audio"), 1u);
    EXPECT_TRUE(r.active("Trunk_Lid"));
    EXPECT_TRUE(r.active("Sword_Pice_1_Active")) << "placed pieces stay";
    // The missing piece is all that changes between the two checks, so the earlier failure has
    // left the other two placed.
    r.ms->Sword_2_Placed = true;
    r.op("Sword_Stenzil_Puzzle_Check");
    EXPECT_EQ(r.played("Magic_Audio"), 1u);
    EXPECT_EQ(r.glows(), 1);
    EXPECT_FALSE(r.active("Trunk_Button"));
    EXPECT_FALSE(r.active("Trunk_Lid"));
    EXPECT_FALSE(r.active("Sword_Stenzil_Group"));
}

// The button goes before the zoom view closes and the lid after. Zoom_Window_Exit plays its
// click first, so an audio output that looks at the room when the click plays sees the order.
TEST(ItemLocks, TheStencilHidesTheButtonBeforeTheViewClosesAndTheLidAfter) {
    struct Spy final : engine::AudioOut {
        // Must be set before the first sound plays: calling an empty std::function throws
        // std::bad_function_call.
        std::function<void(const engine::SoundSource&)> on_play;
        void play(const engine::SoundSource& s) override { on_play(s); }
        void stop(const engine::SoundSource&) override {}
        void setMixerGain(const std::string&, float) override {}
    };
    engine::Log log;
    log.setEcho(false);
    Spy spy;
    engine::Services services;
    services.log = &log;
    services.audio = &spy;
    engine::Engine e(app::registry(), services, {});
    e.setScene(engine::SceneLoader::loadText(room_testing::fixtureText("room_main.json"), "t.json",
                                             app::registry()).scene);
    // The scene hands the component back as a more general type, so the cast can give null; the
    // assertion below stops before it is used.
    auto* ms = dynamic_cast<Main_Script*>(e.scene()->single("Main_Script"));
    ASSERT_TRUE(ms);
    ms->Sword_1_Placed = ms->Sword_2_Placed = ms->Sword_3_Placed = true;
    // Both start at the opposite of what is expected, so the test fails if Click_1 is never
    // played.
    bool button_hidden = false, lid_shown = false;
    // Captures the engine and the two flags by reference and reads the room in the middle of the
    // check, at the moment the click sounds. Other sounds are passed over so that they cannot
    // overwrite the snapshot.
    spy.on_play = [&](const engine::SoundSource& s) {
        if (s.object()->name() != "Click_1") return;
        button_hidden = !e.scene()->find("Trunk_Button")->activeInHierarchy();
        lid_shown = e.scene()->find("Trunk_Lid")->activeInHierarchy();
    };
    ms->Sword_Stenzil_Puzzle_Check();
    EXPECT_TRUE(button_hidden);
    EXPECT_TRUE(lid_shown);
    // Shown during the click and hidden once the check has returned, so the lid went after the
    // view began to close.
    EXPECT_FALSE(e.scene()->find("Trunk_Lid")->activeInHierarchy());
}
