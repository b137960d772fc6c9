// Moving between the four backgrounds, the zoom window and its views, the fire effects, the
// two swap-puzzle rewards, the custom cursor over this component's object and the warning
// page. Opening a view or a background also shows its drop placeholders, which is what lets
// a drop (drag_drop.cpp) succeed only while its view or background is in sight.
#include <array>

#include "platform/engine.h"
#include "room/Main_Script.h"
#include "room/clues.h"
#include "room/handles.h"
#include "room/steps.h"

namespace {

using Obj = engine::SceneObject* Main_Script::*;

// The scene keeps the cursor mode as the platform's number for it: 1 is drawn by the game.
engine::CursorMode cursorMode(int scene_value) {
    return scene_value == 1 ? engine::CursorMode::Drawn : engine::CursorMode::Automatic;
}

// The objects every background move sets, in this order.
constexpr std::array<Obj, 12> kBackgroundColumns = {
    &Main_Script::BG_1,        &Main_Script::BG_2,        &Main_Script::BG_3,
    &Main_Script::BG_4,        &Main_Script::Door_Ph,     &Main_Script::Portion_Ph,
    &Main_Script::Bg_1_Fire_1, &Main_Script::Bg_1_Fire_2, &Main_Script::Bg_2_Fire_1,
    &Main_Script::Bg_2_Fire_2, &Main_Script::Bg_3_Fire_1, &Main_Script::Bg_3_Fire_2,
};

using BackgroundRow = std::array<bool, kBackgroundColumns.size()>;

constexpr bool on = true, off = false;

// The four walls, in the order of the Goto operations.
enum Wall : std::size_t { kWall1, kWall2, kWall3, kWall4, Wall_COUNT };

// In the order of Wall. Background 2 shows the potion's placeholder, background 3 the door's; background 4 has no fire.
constexpr BackgroundRow kBackgrounds[] = {
    // BG_1 BG_2 BG_3 BG_4 Door Portion Fires 1     Fires 2     Fires 3
    {on,  off, off, off, off, off,    on,  on,  off, off, off, off},
    {off, on,  off, off, off, on,     off, off, on,  on,  off, off},
    {off, off, on,  off, on,  off,    off, off, off, off, on,  on},
    {off, off, off, on,  off, off,    off, off, off, off, off, off},
};
static_assert(std::size(kBackgrounds) == Wall_COUNT);

// The operation that shows each wall, in the order of Wall: the arrows' clicks run them.
constexpr std::string_view kWallOps[] = {"Goto_1st_BG", "Goto_2nd_BG", "Goto_3rd_BG", "Goto_4th_BG"};
static_assert(std::size(kWallOps) == Wall_COUNT);
constexpr std::size_t kWallColumns = Wall_COUNT;  // the first columns are the walls themselves

void gotoBackground(Main_Script& s, const BackgroundRow& row) {
    room::play(s.Click_1);
    for (std::size_t i = 0; i < kBackgroundColumns.size(); ++i)
        room::setActive(s.*kBackgroundColumns[i], row[i]);
}

struct FireRow {
    Obj background;
    Obj fire_1;
    Obj fire_2;
};

constexpr FireRow kFires[] = {
    {&Main_Script::BG_1, &Main_Script::Bg_1_Fire_1, &Main_Script::Bg_1_Fire_2},
    {&Main_Script::BG_2, &Main_Script::Bg_2_Fire_1, &Main_Script::Bg_2_Fire_2},
    {&Main_Script::BG_3, &Main_Script::Bg_3_Fire_1, &Main_Script::Bg_3_Fire_2},
};

// A view's content and placeholders, shown in this order, the flag it sets, if any, and the
// operation that opens it.
struct ViewRow {
    std::array<Obj, 3> shows;  // unused places are null
    bool Main_Script::*viewed;
    std::string_view op;
};

enum View : std::size_t {
    kWoodBoardClue, kPuzzleSwapClue, kAlukkuBoard, kRomanChest, kBarrel, kSwordStencil, kDots,
    kHeights, View_COUNT
};

// In the order of View.
constexpr ViewRow kViews[] = {
    {{&Main_Script::Wood_Board_Clue}, &Main_Script::Wood_Symbol_Clue_Viewed, "Wood_Board_Clue_View"},
    {{&Main_Script::Puzzle_Swap_Clue_Group}, nullptr, "Puzzle_Swap_Clue_View"},
    {{&Main_Script::Alukku_Board_Ph, &Main_Script::Alukku_Board_Zoom}, nullptr, "Alukku_Board_View"},
    {{&Main_Script::Roman_Chest_Puzzle_Group}, nullptr, "Roman_Chest_View"},
    {{&Main_Script::Diamonmd_Stenzil_View, &Main_Script::Diamond_Ph_1, &Main_Script::Diamond_Ph_2},
     nullptr,
     "Barrel_Close_View"},
    {{&Main_Script::Sword_Stenzil_Group, &Main_Script::Sword_Ph}, nullptr, "Sword_Stenzil_Group_View"},
    {{&Main_Script::Dot_Puzzle_Group}, nullptr, "Dot_Group_View_"},
    {{&Main_Script::Height_Puzzle_Group}, nullptr, "Height_Puzzle_View"},
};
static_assert(std::size(kViews) == View_COUNT);

// A view opens even while another is open; one exit closes them all.
void openView(Main_Script& s, const ViewRow& row) {
    s.Zoom_Window();
    for (Obj o : row.shows)
        if (o) room::setActive(s.*o, true);
    if (row.viewed) s.*row.viewed = true;
}

// Everything a zoom window may show: the window itself, every view's content and placeholders
// and the clue views, derived from those rows so a new view or clue cannot be left out. The
// backgrounds' placeholders stay as the backgrounds left them.
constexpr std::size_t shownByViews() {
    std::size_t n = 0;
    for (const ViewRow& v : kViews)
        for (Obj o : v.shows) n += o != nullptr;
    return n;
}

constexpr auto kZoomContent = [] {
    std::array<Obj, 1 + shownByViews() + std::size(room::kClues)> out{};
    std::size_t n = 0;
    out[n++] = &Main_Script::Zoom_Window_Image;
    for (const ViewRow& v : kViews)
        for (Obj o : v.shows)
            if (o) out[n++] = o;
    for (const room::ClueRow& c : room::kClues) out[n++] = c.view;
    return out;
}();

}  // namespace

void Main_Script::Goto_1st_BG() { gotoBackground(*this, kBackgrounds[kWall1]); }
void Main_Script::Goto_2nd_BG() { gotoBackground(*this, kBackgrounds[kWall2]); }
void Main_Script::Goto_3rd_BG() { gotoBackground(*this, kBackgrounds[kWall3]); }
void Main_Script::Goto_4th_BG() { gotoBackground(*this, kBackgrounds[kWall4]); }

void Main_Script::Fire_Active() {
    for (const FireRow& row : kFires)
        if (room::activeInHierarchy(this->*row.background)) {
            room::setActive(this->*row.fire_1, true);
            room::setActive(this->*row.fire_2, true);
        }
}

void Main_Script::Fire_Inactive() {
    for (const FireRow& row : kFires) {
        room::setActive(this->*row.fire_1, false);
        room::setActive(this->*row.fire_2, false);
    }
}

void Main_Script::Zoom_Window() {
    room::play(Click_1);
    Zoom_Window_Call = true;
    room::setActive(Zoom_Window_Image, true);
}

void Main_Script::Zoom_Window_Exit() {
    room::play(Click_1);
    Zoom_Window_Call = false;
    for (Obj o : kZoomContent) room::setActive(this->*o, false);
}

void Main_Script::Wood_Board_Clue_View() { openView(*this, kViews[kWoodBoardClue]); }
void Main_Script::Puzzle_Swap_Clue_View() { openView(*this, kViews[kPuzzleSwapClue]); }
void Main_Script::Alukku_Board_View() { openView(*this, kViews[kAlukkuBoard]); }
void Main_Script::Roman_Chest_View() { openView(*this, kViews[kRomanChest]); }
void Main_Script::Barrel_Close_View() { openView(*this, kViews[kBarrel]); }
void Main_Script::Sword_Stenzil_Group_View() { openView(*this, kViews[kSwordStencil]); }
void Main_Script::Dot_Group_View_() { openView(*this, kViews[kDots]); }
void Main_Script::Height_Puzzle_View() { openView(*this, kViews[kHeights]); }

void Main_Script::bg_4_Chest_Open() {
    room::play(Magic_Audio);
    room::spawnAt(*this, Pickup_Glow, PinK_Diamond_1);
    room::setActive(Bg_4_Chest_Open, true);
    room::setActive(Bg_4_Chest_Close, false);
    room::setActive(PinK_Diamond_1, true);
}

void Main_Script::Diamond_2_Glow() {
    room::spawnAt(*this, Pickup_Glow, Pink_Diamond_2);
    room::play(Magic_Audio);
}

void Main_Script::OnPointerOver() {
    if (engine::Engine* e = engine()) e->setCursor(mouse_texture, hotSpot, cursorMode(cursor_Mode));
}

void Main_Script::OnPointerExit() {
    if (engine::Engine* e = engine()) e->setCursor("", {}, cursorMode(cursor_Mode));
}

void Main_Script::OnPointerDown() { OnPointerExit(); }

void Main_Script::Warning_Page_Open() { room::setActive(Warning_Page, true); }
void Main_Script::Warning_Page_Close() { room::setActive(Warning_Page, false); }

// The walls and close-ups as places, and a close-up whose opening is a clue seen (the wood
// board) as a step of its own.
void room::placeSteps(const Main_Script& s, engine::StepBook& book) {
    for (std::size_t w = 0; w < Wall_COUNT; ++w) {
        engine::StepPlace place{
            engine::nameOf(s.*kBackgroundColumns[w]), "Main_Script." + std::string(kWallOps[w]), {}};
        for (std::size_t c = kWallColumns; c < kBackgroundColumns.size(); ++c)
            if (kBackgrounds[w][c] && s.*kBackgroundColumns[c])
                place.shows.push_back(engine::nameOf(s.*kBackgroundColumns[c]));
        book.walls.push_back(std::move(place));
    }
    for (const ViewRow& v : kViews) {
        if (!(s.*v.shows[0])) continue;
        engine::StepPlace place{engine::nameOf(s.*v.shows[0]), "Main_Script." + std::string(v.op), {}};
        for (Obj o : v.shows)
            if (o && s.*o) place.shows.push_back(engine::nameOf(s.*o));
        book.views.push_back(place);
        if (!v.viewed || s.*v.viewed) continue;
        engine::StepOffer open;
        open.step.kind = engine::StepKind::Open;
        room::pressLine(book, v.op, &open.step.thing);
        open.step.view = place.object;
        open.reach = {place.object};
        open.gives = {room::flagFact(v.viewed)};
        open.only_adds = true;
        book.offers.push_back(std::move(open));
    }
    book.close_lines = {"click op:Main_Script.Zoom_Window_Exit"};
    book.view_open = s.Zoom_Window_Call;
}
