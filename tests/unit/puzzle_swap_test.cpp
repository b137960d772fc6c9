// The two symbol-swap puzzles: selection, neighbours, the swap, the solved test and rewards.
#include <gtest/gtest.h>

#include <sstream>

#include "puzzles/ButterflyScript.h"
#include "puzzles/swap_puzzle.h"
#include "room_test_support.h"

using room_testing::Room;

namespace {

// A room with one swap puzzle of `kind`: position i (node Pos_i) holds piece Piece_i with
// symbol colours[i - 1], over a mark wanting symbol i. Each piece's button selects it.
std::string puzzleScene(const std::string& kind, const std::vector<int>& colours, bool with_sets = true) {
    // Also the highest position number: places, pieces and marks are all numbered from 1 to n.
    const int n = static_cast<int>(colours.size());
    std::ostringstream s;
    // Holds what either puzzle's reward needs, so the same room serves both kinds. Both group
    // fields of Main_Script name the one object "Group", and whichever puzzle is solved hides
    // that.
    s << R"({"objects": [
      {"name": "Room", "components": {"Main_Script": {
        "Zoom_Window_Image": "Zoom_Window_Image", "Bg_4_Chest_Open": "Bg_4_Chest_Open",
        "Bg_4_Chest_Close": "Bg_4_Chest_Close", "PinK_Diamond_1": "PinK_Diamond_1",
        "Roman_Chest_Open": "Roman_Chest_Open", "Roman_Chest_Close": "Roman_Chest_Close",
        "Pink_Diamond_2": "Pink_Diamond_2", "Pickup_Glow": "Pickup_Glow", "Magic_Audio": "Magic_Audio",
        "Puzzle_Swap_Clue_Group": "Group", "Roman_Chest_Puzzle_Group": "Group"}}},
      {"name": "Zoom_Window_Image"}, {"name": "Bg_4_Chest_Close"}, {"name": "Roman_Chest_Close"},
      {"name": "Bg_4_Chest_Open", "active": false}, {"name": "Roman_Chest_Open", "active": false},
      {"name": "PinK_Diamond_1", "active": false, "pos": [100, 100]},
      {"name": "Pink_Diamond_2", "active": false, "pos": [200, 100]},
      {"name": "Pickup_Glow", "template": true, "components": {"ImageWidget": {}}},
      {"name": "Magic_Audio", "components": {"SoundSource": {"clip": "magic.wav"}}},
      {"name": "Group"},
      {"name": "Puzzle", "components": {")"
      << kind << R"(": {"mainscript": "Room", "sets": [)";
    // Without sets the list is written empty while the places, pieces and marks still exist, so
    // the manager has pieces to swap but no places listed to test.
    for (int i = 1; with_sets && i <= n; ++i) s << (i > 1 ? ", " : "") << "\"Pos_" << i << '"';
    s << "]";
    for (int i = 1; i <= n; ++i) s << ", \"Symbol_" << i << "\": \"Piece_" << i << '"';
    s << "}}}";
    // The piece is written before the mark and so becomes child 0 of its place, with the mark as
    // child 1; the helpers below rely on that order. Each piece also has its own small offset, x =
    // i, so a swap that forgot the local positions would show.
    for (int i = 1; i <= n; ++i) {
        s << ",\n{\"name\": \"Pos_" << i << "\", \"parent\": \"Group\", \"pos\": [" << i * 150 << ", 300]}"
          << ",\n{\"name\": \"Piece_" << i << "\", \"parent\": \"Pos_" << i << "\", \"pos\": [" << i
          << ", 0], \"components\": {\"ButterflyScript\": {\"butterflyId\": " << i
          << ", \"butterflyColorId\": " << colours[i - 1] << "}, \"ImageWidget\": {}, \"ButtonWidget\": {\"click\": [{\"op\": \""
          << kind << ".ButterflyClicked\", \"arg\": \"Piece_" << i << "\"}]}}}"
          << ",\n{\"name\": \"Mark_" << i << "\", \"parent\": \"Pos_" << i
          << "\", \"pos\": [0, 50], \"components\": {\"FlowerScript\": {\"flowerColorId\": " << i << "}}}";
    }
    s << "]}";
    return s.str();
}

// The two kinds of SwapPuzzleManager, each with the clue it waits for.
struct ButterFly {
    // Used both as the component's name in the scene and as the prefix of its ButterflyClicked
    // operation.
    static constexpr const char* kKind = "ButterFlyPuzzleManager";
    // A pointer to a flag of Main_Script, so that shared tests can set the right clue without
    // knowing which puzzle they run.
    static constexpr bool Main_Script::*kClue = &Main_Script::Wood_Symbol_Clue_Viewed;
};
struct Roman {
    static constexpr const char* kKind = "Roman_Puzzle_Manager";
    static constexpr bool Main_Script::*kClue = &Main_Script::Alukku_Clue_Reveal;
};

template <class K>
struct Puzzle {
    Room room;
    // Refers to a component inside room, so room has to stay declared first: members are
    // initialised in that order.
    SwapPuzzleManager& m;
    explicit Puzzle(const std::vector<int>& colours, bool with_sets = true)
        : room(puzzleScene(K::kKind, colours, with_sets)), m(*room.obj("Puzzle").template get<SwapPuzzleManager>()) {}

    void click(int position) {
        // The piece that stands on `position` now.
        engine::SceneObject* piece = room.obj("Pos_" + std::to_string(position)).child(0);
        // Runs the bindings of whichever piece stands there now. After a swap the same position
        // therefore selects a different piece, which is how the tests can speak of places.
        engine::runBindings(piece->get<engine::ButtonWidget>()->click);
    }
    std::string pieceAt(int position) { return room.obj("Pos_" + std::to_string(position)).child(0)->name(); }
    // Nothing selected and ready for a new tap. A solved puzzle is not idle, because it keeps the
    // last two ids and stops accepting clicks.
    bool idle() const {
        return m.firstButterflyId == 0 && m.secondButterflyId == 0 && !m.firstButterfly && !m.secondButterfly &&
               m.isClickable;
    }
};

template <class M>
class SwapPuzzle : public ::testing::Test {};
using Managers = ::testing::Types<ButterFly, Roman>;
// Runs every TYPED_TEST below once for each of the two kinds.
TYPED_TEST_SUITE(SwapPuzzle, Managers);

template <class K>
bool& clueOf(Main_Script& s) {
    // Returns the flag itself and not a copy, so assigning to the result marks the clue as found.
    return s.*K::kClue;
}

}  // namespace

TYPED_TEST(SwapPuzzle, NeighboursExchangeTheirPlacesExactly) {
    // The numbers are symbols, not piece names: Piece_2 carries symbol 1 and Piece_3 symbol 2.
    // Exchanging them gives 3 2 1 4 5, which is not solved.
    Puzzle<TypeParam> p({3, 1, 2, 4, 5});
    p.click(2);
    EXPECT_EQ(p.m.firstButterflyId, 2);
    p.click(3);
    EXPECT_EQ(p.pieceAt(2), "Piece_3");
    EXPECT_EQ(p.pieceAt(3), "Piece_2");
    // butterflyId belongs to the place and not to the piece: Piece_3 takes 2 on arriving at Pos_2.
    // The neighbour test compares these ids, so they must change along with the parents.
    EXPECT_EQ(p.room.obj("Piece_3").template get<ButterflyScript>()->butterflyId, 2);
    EXPECT_EQ(p.room.obj("Piece_2").template get<ButterflyScript>()->butterflyId, 3);
    EXPECT_EQ(p.room.obj("Piece_3").localPosition(), (engine::Vec2{2, 0}));
    EXPECT_EQ(p.room.obj("Piece_2").localPosition(), (engine::Vec2{3, 0}));
    EXPECT_EQ(p.room.obj("Pos_2").child(1)->name(), "Mark_2") << "the mark stays child 1";
    // Pos_2 stands at x = 2 * 150 = 300 and the offset taken over from that place is 2, which
    // makes 302.
    EXPECT_EQ(p.room.obj("Piece_3").position(), (engine::Vec2{302, 300}));
    EXPECT_TRUE(p.idle());
    EXPECT_FALSE(p.m.Solved);
}

TYPED_TEST(SwapPuzzle, NonNeighboursAndTheSamePieceTwiceClearTheSelection) {
    Puzzle<TypeParam> p({1, 2, 3, 4, 5});
    p.click(1);
    p.click(3);
    // A second tap out of reach drops both choices; it does not become the new first choice.
    EXPECT_TRUE(p.idle());
    EXPECT_EQ(p.pieceAt(1), "Piece_1");
    p.click(4);
    p.click(4);
    EXPECT_TRUE(p.idle());
    p.click(4);  // a new selection starts
    EXPECT_EQ(p.m.firstButterflyId, 4);
    // Shows that the cleared selection left nothing behind: the third tap on the same piece counts
    // as a first tap.
    EXPECT_EQ(p.m.firstButterfly, &p.room.obj("Piece_4"));
}

TYPED_TEST(SwapPuzzle, TheChosenPieceStandsOutUntilTheSecondTap) {
    Puzzle<TypeParam> p({3, 1, 2, 4, 5});
    // Tells whether a piece is drawn raised, after checking that its own scale and colour are
    // untouched and that raised and lit come together, never one without the other.
    const auto chosen = [&](const char* piece) {
        // Drawn raised and lit; the piece's own scale and colour never change.
        const engine::SceneObject& o = p.room.obj(piece);
        EXPECT_EQ(o.localScale(), (engine::Vec2{1, 1})) << piece;
        EXPECT_EQ(o.template get<engine::ImageWidget>()->colour, engine::Colour::white()) << piece;
        const engine::Cues& cues = p.room.engine->scene()->cues();
        const bool raised = cues.drawnTransform(o).scale().x > 1.0f;
        const engine::Colour c = cues.drawnColour(o, engine::Colour::white());
        EXPECT_EQ(raised, c != engine::Colour::white()) << piece;
        return raised;
    };
    struct Case {
        const char* what;
        int second;  // the position tapped second
    };
    for (const Case& c : {Case{"a neighbour: swapped", 3}, Case{"the same piece again", 2},
                          Case{"not a neighbour", 5}}) {
        SCOPED_TRACE(c.what);
        // The names are read before the taps, because the first case moves the pieces; the later
        // cases then start from its result.
        const std::string first = p.pieceAt(2), second = p.pieceAt(c.second);
        p.click(2);
        EXPECT_TRUE(chosen(first.c_str()));
        // When the same piece is tapped twice both names are equal, and it is rightly raised after
        // the first tap, so that case is let through.
        EXPECT_FALSE(chosen(second.c_str()) && second != first);
        p.click(c.second);
        EXPECT_FALSE(chosen(first.c_str()));
        EXPECT_FALSE(chosen(second.c_str()));
        EXPECT_TRUE(p.idle());
    }

    // The solving swap leaves no piece raised either.
    clueOf<TypeParam>(*p.room.ms) = true;
    p.click(2);
    p.click(3);  // back to 3 1 2 4 5
    p.click(1);
    p.click(2);  // 1 3 2 4 5
    // The last exchange turns 1 3 2 4 5 into 1 2 3 4 5, the solved order, so the pieces are
    // checked right after a swap that ends the game.
    p.click(2);
    p.click(3);
    ASSERT_TRUE(p.m.Solved);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(chosen(("Piece_" + std::to_string(i)).c_str()));
}

TYPED_TEST(SwapPuzzle, ACorrectArrangementSolvesOnlyOnceTheClueIsFound) {
    Puzzle<TypeParam> p({2, 1, 3, 4, 5});
    p.click(1);
    p.click(2);  // every mark matched, but the clue is not found yet
    EXPECT_FALSE(p.m.Solved);
    EXPECT_TRUE(p.idle());
    // The symbols already match here. The arrangement is judged when a swap is made, so the pair
    // is exchanged once and then exchanged back with the clue found.
    clueOf<TypeParam>(*p.room.ms) = true;
    p.click(1);
    p.click(2);  // one swap away
    EXPECT_FALSE(p.m.Solved);
    p.click(2);
    p.click(1);  // and back
    EXPECT_TRUE(p.m.Solved);
    // The last taps were on position 2 and then 1, and a solving swap keeps these ids where an
    // ordinary one resets them to 0.
    EXPECT_EQ(p.m.firstButterflyId, 2);
    EXPECT_EQ(p.m.secondButterflyId, 1);
    EXPECT_FALSE(p.m.isClickable);
    EXPECT_TRUE(p.room.logged("Puzzle Completed"));
    EXPECT_FALSE(p.room.active("Zoom_Window_Image"));
    EXPECT_FALSE(p.room.active("Group"));
    EXPECT_EQ(p.room.played("Magic_Audio"), 1u);
    EXPECT_EQ(p.room.glows(), 1);

    // Solved is final: clicks change nothing and the pieces stop responding.
    p.click(3);
    EXPECT_EQ(p.m.firstButterflyId, 2);
    // The pieces lose their interactable flag during a frame, so it cannot be checked straight
    // after the solving swap.
    p.room.frames(1);
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(p.room.obj("Piece_" + std::to_string(i)).template get<engine::ButtonWidget>()->interactable);
}

TYPED_TEST(SwapPuzzle, AnEmptySetListSolvesOnTheFirstSwapWithTheClue) {
    // With no places listed there is nothing that can fail to match. Symbols as far from order as
    // 5 4 3 2 1 then count as solved, though the clue is still required.
    Puzzle<TypeParam> p({5, 4, 3, 2, 1}, false);
    p.click(1);
    p.click(2);
    EXPECT_FALSE(p.m.Solved);
    clueOf<TypeParam>(*p.room.ms) = true;
    p.click(3);
    p.click(4);
    EXPECT_TRUE(p.m.Solved);
}

// Each puzzle, one swap from solved with its clue seen: its chest opens, the other stays shut,
// a glow marks its diamond (the fourth chest's is shown at once, the Roman chest's waits for
// its own pickup), and its pieces lock from the next frame.
TEST(SwapPuzzleRewards, EachPuzzleOpensItsOwnChest) {
    // Everything that differs between the two puzzles, so that one body checks both, including
    // that the other puzzle's chest is left shut.
    struct Case {
        const char* kind;
        std::vector<int> colours;
        bool Main_Script::*clue;
        int a, b;  // the swap that solves it
        const char* opened;
        const char* closed;
        const char* other_chest;
        const char* diamond;
        bool diamond_shown;
    };
    // The second puzzle is given six pieces and is solved at positions 5 and 6, so the sixth place
    // takes part in the swap.
    const Case cases[] = {
        {"ButterFlyPuzzleManager", {2, 1, 3, 4, 5}, &Main_Script::Wood_Symbol_Clue_Viewed, 1, 2, "Bg_4_Chest_Open",
         "Bg_4_Chest_Close", "Roman_Chest_Open", "PinK_Diamond_1", true},
        {"Roman_Puzzle_Manager", {1, 2, 3, 4, 6, 5}, &Main_Script::Alukku_Clue_Reveal, 5, 6, "Roman_Chest_Open",
         "Roman_Chest_Close", "Bg_4_Chest_Open", "Pink_Diamond_2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Room room(puzzleScene(c.kind, c.colours));
        engine::Component* m = room.obj("Puzzle").component(c.kind);
        ASSERT_TRUE(m);
        room.ms->*c.clue = true;
        for (int position : {c.a, c.b}) {
            // Looked up inside the loop for each tap, from the place and not from a piece name.
            // The binding already carries the operation of the right kind.
            engine::SceneObject* piece = room.obj("Pos_" + std::to_string(position)).child(0);
            engine::runBindings(piece->get<engine::ButtonWidget>()->click);
        }
        // m is held as a plain Component, so Solved is read by name through the schema. The
        // assertion stops the case here, as the rewards below follow from solving.
        ASSERT_EQ(m->schema().field("Solved")->get(*m), engine::FieldValue{true});
        EXPECT_TRUE(room.active(c.opened));
        EXPECT_FALSE(room.active(c.closed));
        EXPECT_FALSE(room.active(c.other_chest));
        EXPECT_EQ(room.active(c.diamond), c.diamond_shown);
        EXPECT_EQ(room.glows(), 1);
        room.frames(1);
        // The highest numbered piece, Piece_5 or Piece_6, which shows that locking reaches the end
        // of the row for either size.
        const std::string last = "Piece_" + std::to_string(c.colours.size());
        EXPECT_FALSE(room.obj(last).get<engine::ButtonWidget>()->interactable);
    }
}

TEST(SwapPuzzleRewards, NeighboursDifferByExactlyOne) {
    SwapPuzzleManager m(SwapPuzzleManager::Puzzle::ButterFly);
    EXPECT_TRUE(m.IsSwappable(2, 3));
    EXPECT_TRUE(m.IsSwappable(3, 2));
    EXPECT_FALSE(m.IsSwappable(2, 2));
    EXPECT_FALSE(m.IsSwappable(1, 3));
    // The true difference does not fit in 32 bits. Wrapped around, INT32_MIN - INT32_MAX comes out
    // as 1, which would make the two extremes look like neighbours.
    EXPECT_FALSE(m.IsSwappable(INT32_MIN, INT32_MAX));
}
