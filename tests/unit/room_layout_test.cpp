// The shipped room's layout as a player's finger meets it: nothing that acts on a press lies
// under the banner advert, and everything that acts on a press takes it over at least
// 100x100 design pixels on every wall and close-up, whatever the size of its picture, and a
// press at the centre of each acts on it; on a phone the same over the page's 48 CSS pixels,
// and each keeps that square to itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "backends/ads/simulated_service.h"
#include "backends/sdl/layout.h"
#include "platform/pointer.h"
#include "room_test_support.h"

using engine::PointerDispatch;
using engine::SceneObject;
using engine::Vec2;
using room_testing::Room;

namespace {

std::string shippedRoom() { return room_testing::fixtureText("../../assets/scenes/room.json"); }

// The banner's rectangle once the simulated service shows it.
simulated_ads::Rect shownBanner() {
    simulated_ads::SimulatedAdService ads;
    auto banner = ads.createBanner("banner-unit", engine::kSmartBanner, engine::BannerPosition::Bottom);
    banner->load(engine::AdRequest{});
    ads.pump(60.0);
    const auto shown = ads.banner();
    if (!shown) throw std::runtime_error("the simulated banner did not show");
    return shown->rect;
}

// The bounding box of where a press lands on `o`: its rectangle as drawn (turned and scaled
// with its parents), grown to the touch square of an object that acts on a press (none: the
// rectangle as drawn).
struct Box {
    float left, top, right, bottom;
};

Box pressArea(const SceneObject& o, float square = PointerDispatch::kMinTarget) {
    const engine::Affine t = o.worldTransform();
    const Vec2 h = o.size() * 0.5f;
    const Vec2 c = o.position();
    Box b{c.x, c.y, c.x, c.y};
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
        const Vec2 p = t.apply(corner);
        b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x), std::max(b.bottom, p.y)};
    }
    const float half = square * 0.5f;
    return {std::min(b.left, c.x - half), std::min(b.top, c.y - half), std::max(b.right, c.x + half),
            std::max(b.bottom, c.y + half)};
}

std::vector<SceneObject*> pressables(Room& r) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : r.engine->scene()->ordered())
        if (PointerDispatch::actsOnPress(*o)) out.push_back(o);
    return out;
}

}  // namespace

TEST(RoomLayout, NothingThatTakesPressesLiesUnderTheBanner) {
    const simulated_ads::Rect banner = shownBanner();
    ASSERT_GT(banner.h, 0.0f);
    Room r(shippedRoom());
    // Every object, shown now or later in the chain (open chests, the key, the windows).
    const auto all = pressables(r);
    ASSERT_GT(all.size(), 100u);
    for (const SceneObject* o : all) {
        const Box b = pressArea(*o);
        const bool overlaps = b.left < banner.x + banner.w && b.right > banner.x && b.top < banner.y + banner.h &&
                              b.bottom > banner.y;
        EXPECT_FALSE(overlaps) << o->name() << " reaches down to y " << b.bottom << ", the banner starts at "
                               << banner.y;
    }
}

// Each screen a player meets: a wall as the room starts or with its locks open, or a close-up.
struct Screen {
    const char* name;
    std::function<void(Room&)> show;
};

void swap(Room& r, const char* shown, const char* hidden) {
    engine::setActive(&r.obj(shown), true);
    engine::setActive(&r.obj(hidden), false);
}

const Screen kScreens[] = {
    {"wall 1", [](Room&) {}},
    {"wall 2", [](Room& r) { r.op("Goto_2nd_BG"); }},
    {"wall 3", [](Room& r) { r.op("Goto_3rd_BG"); }},
    {"wall 4", [](Room& r) { r.op("Goto_4th_BG"); }},
    {"wall 1 opened", [](Room& r) { swap(r, "Dot_Chest_Open", "Dot_Chest_Close"); }},
    {"wall 2 opened",
     [](Room& r) {
         r.op("Goto_2nd_BG");
         swap(r, "Portion_Chest_Open", "PortioN_Chest_Close");
         for (const char* o : {"key", "Left_Green_Button", "Right_Green_Button"})
             engine::setActive(&r.obj(o), true);
     }},
    {"wall 3 opened",
     [](Room& r) {
         r.op("Goto_3rd_BG");
         swap(r, "Roman_Chest_Open", "Roman_Chest_Close");
     }},
    {"wall 4 opened",
     [](Room& r) {
         r.op("Goto_4th_BG");
         swap(r, "Barrel_Open", "Barrel_Close");
         r.op("bg_4_Chest_Open");
         engine::setActive(&r.obj("Trunk_Lid"), false);
     }},
    {"wall 3 after the escape",
     [](Room& r) {
         r.op("Goto_3rd_BG");
         swap(r, "Door_Open", "Door_Close");
         for (const char* o : {"Final_time_text", "Final_Play_Again"}) engine::setActive(&r.obj(o), true);
     }},
    {"dot lock", [](Room& r) { r.op("Dot_Group_View_"); }},
    {"slider lock", [](Room& r) { r.op("Height_Puzzle_View"); }},
    {"five-symbol lock", [](Room& r) { r.op("Puzzle_Swap_Clue_View"); }},
    {"numeral lock", [](Room& r) { r.op("Roman_Chest_View"); }},
    {"barrel lid", [](Room& r) { r.op("Barrel_Close_View"); }},
    {"sword stencil", [](Room& r) { r.op("Sword_Stenzil_Group_View"); }},
    {"wooden board", [](Room& r) { r.op("Wood_Board_Clue_View"); }},
    {"clay tablet", [](Room& r) { r.op("Alukku_Board_View"); }},
    {"pause window", [](Room& r) { r.engine->scene()->single("UI_script")->call("Pause"); }},
    {"how to play", [](Room& r) { r.engine->scene()->single("UI_script")->call("Instruction_Window"); }},
    {"exit warning", [](Room& r) { r.engine->scene()->single("UI_script")->call("Exit_Warning"); }},
    {"warning page", [](Room& r) { r.op("Warning_Page_Open"); }},
    {"credits", [](Room& r) { r.op("Credits_Window_"); }},
};

// What shows no picture (the catchers under the strip's slots and over the room for tap to
// use) is no target a finger aims at.
bool aimedAt(const SceneObject& o) { return o.get<engine::Graphic>() || o.get<engine::SliderWidget>(); }

// What a press lands on, as the pressable object it belongs to (a button's picture is the
// button).
const SceneObject* pressedOn(engine::Scene& scene, Vec2 p, float square = PointerDispatch::kMinTarget) {
    for (const SceneObject* o = PointerDispatch::hit(scene, p, square); o; o = o->parent())
        if (PointerDispatch::actsOnPress(*o)) return o;
    return nullptr;
}

// Whether `o` is under a cover (a window's or a close-up's dim, which blocks the pointer)
// drawn over its centre: then it is not on the screen a player sees.
bool underACover(engine::Scene& scene, const SceneObject& o) {
    const auto& order = scene.ordered();
    auto it = std::find(order.begin(), order.end(), &o);
    for (++it; it != order.end(); ++it) {
        const SceneObject* c = *it;
        const auto* g = c->get<engine::Graphic>();
        if (!c->activeInHierarchy() || !g || !g->raycast || PointerDispatch::actsOnPress(*c)) continue;
        bool part_of_o = false;
        for (const SceneObject* p = c; p && !part_of_o; p = p->parent()) part_of_o = p == &o;
        if (!part_of_o && c->contains(o.position())) return true;
    }
    return false;
}

// Covered on purpose: the scroll lies in the trunk under its lid until the lid is lifted.
bool coveredByDesign(const SceneObject& o) { return o.name() == "Dot_Scroll"; }

// Runs `check` on every pressable thing a player sees on each screen: shown, with a picture,
// under no cover and not covered by design.
void onEveryScreen(const std::function<void(engine::Scene&, SceneObject&)>& check) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        Room r(shippedRoom());
        screen.show(r);
        engine::Scene& scene = *r.engine->scene();
        int checked = 0;
        for (SceneObject* o : pressables(r)) {
            if (!o->activeInHierarchy() || !aimedAt(*o) || coveredByDesign(*o) || underACover(scene, *o))
                continue;
            ++checked;
            check(scene, *o);
        }
        EXPECT_GT(checked, 0);
    }
}

// On every screen, a press at the centre of each pressable thing that shows acts on that
// thing: no neighbour's touch square takes it.
TEST(RoomLayout, APressAtTheCentreOfEachPressableThingActsOnIt) {
    onEveryScreen([](engine::Scene& scene, SceneObject& o) {
        const SceneObject* got = pressedOn(scene, o.position());
        EXPECT_EQ(got, &o) << "a press at the centre of " << o.name() << " acts on "
                           << (got ? got->name() : "nothing");
    });
}

// A press anywhere in the 100x100 square round a pressable thing's centre reaches it, unless
// the finger is on another pressable thing's own picture or nearer another's centre.
TEST(RoomLayout, EverythingThatTakesPressesTakesThemOverAtLeastOneHundredPixels) {
    const float reach = PointerDispatch::kMinTarget * 0.5f - 1.0f;
    onEveryScreen([&](engine::Scene& scene, SceneObject& o) {
        for (Vec2 d : {Vec2{-reach, -reach}, Vec2{reach, -reach}, Vec2{-reach, reach}, Vec2{reach, reach}}) {
            const Vec2 p = o.position() + d;
            const SceneObject* got = pressedOn(scene, p);
            const bool closer = got && (got->contains(p) || distance(p, got->position()) < distance(p, o.position()));
            EXPECT_TRUE(got == &o || closer) << o.name() << " misses a press at " << d.x << "," << d.y
                                            << " off its centre (" << (got ? got->name() : "nothing")
                                            << " takes it)";
        }
    });
}

// On a phone held sideways (844x390 CSS pixels, the page's letterbox) the page asks for a
// touch square of 48 CSS pixels, 133 design pixels: a press at the centre of each pressable
// thing on every screen, and at each corner and side of that square, reaches it, unless the
// finger is on another pressable thing's own picture or nearer another's centre.
TEST(RoomLayout, OnAPhoneEverythingThatTakesPressesTakesThemOverFortyEightCssPixels) {
    const float square = sdl::Letterbox::fit(844, 390).touchSquare(48.0f, PointerDispatch::kMinTarget);
    EXPECT_NEAR(square, 132.9f, 0.1f);
    const float reach = square * 0.5f - 1.0f;
    onEveryScreen([&](engine::Scene& scene, SceneObject& o) {
        for (Vec2 d : {Vec2{0, 0}, Vec2{-reach, -reach}, Vec2{0, -reach}, Vec2{reach, -reach}, Vec2{reach, 0},
                       Vec2{reach, reach}, Vec2{0, reach}, Vec2{-reach, reach}, Vec2{-reach, 0}}) {
            const Vec2 p = o.position() + d;
            const SceneObject* got = pressedOn(scene, p, square);
            const bool centre = d.x == 0 && d.y == 0;
            const bool closer = !centre && got && (got->contains(p) || distance(p, got->position()) < distance(p, o.position()));
            EXPECT_TRUE(got == &o || closer) << o.name() << " misses a press at " << d.x << "," << d.y
                                            << " off its centre (" << (got ? got->name() : "nothing")
                                            << " takes it)";
        }
    });
}

// What a pressable thing keeps to itself on that phone, in CSS pixels: a fingertip's square,
// but for the strip's slots, which share the height above the banner eight ways (123 design
// pixels each, the most there is) and keep the strip's width.
struct Kept {
    const char* prefix;  // of the things' names
    float width, height;
};
const Kept kKept[] = {{"slot_", 48.0f, 44.0f}};

Vec2 keptBy(const SceneObject& o) {
    for (const Kept& k : kKept)
        if (o.name().rfind(k.prefix, 0) == 0) return {k.width, k.height};
    return {48.0f, 48.0f};
}

// On that phone each pressable thing keeps a rectangle of that size to itself: a press
// anywhere in it acts on that thing and on nothing else (no neighbour's picture or nearer centre
// takes a part of it), and it lies where a finger can press, on the canvas and above the banner.
// The rectangle stands round the thing's centre; on a thing larger than it, anywhere on the
// thing's own picture (the key lying on the pedestal's top takes that part of it).
TEST(RoomLayout, OnAPhoneEachPressableThingKeepsFortyEightCssPixelsOfItsOwn) {
    const sdl::Letterbox box = sdl::Letterbox::fit(844, 390);
    const float square = box.touchSquare(48.0f, PointerDispatch::kMinTarget);
    const float banner_top = shownBanner().y;
    onEveryScreen([&](engine::Scene& scene, SceneObject& o) {
        const Vec2 css = keptBy(o);
        const Vec2 half{box.touchSquare(css.x, 0.0f) * 0.5f - 1.0f,
                        box.touchSquare(css.y, 0.0f) * 0.5f - 1.0f};
        const Box drawn = pressArea(o, 0.0f);
        const Vec2 slack{std::max(0.0f, (drawn.right - drawn.left) * 0.5f - half.x),
                         std::max(0.0f, (drawn.bottom - drawn.top) * 0.5f - half.y)};
        // Whether every press in the rectangle round `c` acts on `o`; the first that does not.
        auto keeps = [&](Vec2 c, std::string* lost) {
            if (c.x - half.x < 0.0f || c.x + half.x > engine::kCanvasWidth || c.y - half.y < 0.0f ||
                c.y + half.y > banner_top) {
                if (lost) *lost = "off the canvas or under the banner";
                return false;
            }
            for (float ty : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
                for (float tx : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
                    const Vec2 p = c + Vec2{tx * half.x, ty * half.y};
                    const SceneObject* got = pressedOn(scene, p, square);
                    if (got == &o) continue;
                    if (lost)
                        *lost = "a press at " + std::to_string(p.x - o.position().x) + "," +
                                std::to_string(p.y - o.position().y) + " goes to " +
                                (got ? got->name() : "nothing");
                    return false;
                }
            return true;
        };
        bool kept = false;
        for (float sy : {0.0f, -1.0f, -0.5f, 0.5f, 1.0f})
            for (float sx : {0.0f, -1.0f, -0.5f, 0.5f, 1.0f})
                kept = kept || keeps(o.position() + Vec2{sx * slack.x, sy * slack.y}, nullptr);
        std::string lost;
        if (!kept) keeps(o.position(), &lost);
        EXPECT_TRUE(kept) << o.name() << " keeps no " << css.x << "x" << css.y
                          << " CSS pixels of its own: " << lost;
    });
}

// The square a display asks for: a finger's width at its scale, never under the least.
TEST(RoomLayout, TheTouchSquareSpansAFingerAtTheWindowsScale) {
    struct Case {
        int width, height;
        float square;
    } const cases[] = {
        {844, 390, 48.0f / (390.0f / 1080.0f)},   // a phone sideways: the height fits
        {390, 844, 48.0f / (390.0f / 1920.0f)},   // upright: the width fits
        {1920, 1080, PointerDispatch::kMinTarget},  // a desktop window: 48 px is under the least
        {0, 0, PointerDispatch::kMinTarget},      // no area
    };
    for (const Case& c : cases)
        EXPECT_NEAR(sdl::Letterbox::fit(c.width, c.height).touchSquare(48.0f, PointerDispatch::kMinTarget), c.square, 0.01f)
            << c.width << "x" << c.height;
}
