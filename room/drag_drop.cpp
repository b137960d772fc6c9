// Using items by drag and drop: slot images 1 to 6 follow the pointer while dragged, and a
// drop on or near the placeholder where the item belongs uses it. One routine serves all six slot
// images, driven by the slot rows; what a use does is the drop rule of the item's sprite. Tap
// to use (room/tap_to_use.cpp) reaches the same routine through room/drag_drop.h.
#include "room/drag_drop.h"

#include <array>
#include <string_view>

#include "ads/Reward_Ad.h"
#include "platform/engine.h"
#include "room/Main_Script.h"
#include "room/feedback.h"
#include "room/handles.h"

namespace {

using Obj = engine::SceneObject* Main_Script::*;
using Img = engine::ImageWidget* Main_Script::*;
using Flag = bool Main_Script::*;

// A slot image with its home: the parent it returns under and the anchor it returns to.
struct SlotRow {
    Img image;
    Obj home_parent;
    Obj home_anchor;
};

constexpr SlotRow kDragSlots[] = {
    {&Main_Script::slot_1, &Main_Script::slot_1_parent, &Main_Script::Slot_1_Child},
    {&Main_Script::slot_2, &Main_Script::slot_2_parent, &Main_Script::Slot_2_Child},
    {&Main_Script::slot_3, &Main_Script::slot_3_parent, &Main_Script::Slot_3_Child},
    {&Main_Script::slot_4, &Main_Script::slot_4_parent, &Main_Script::Slot_4_Child},
    {&Main_Script::slot_5, &Main_Script::slot_5_parent, &Main_Script::Slot_5_Child},
    {&Main_Script::slot_6, &Main_Script::slot_6_parent, &Main_Script::Slot_6_Child},
};
// Slot images 7 and 8 cannot be dragged.
static_assert(std::size(kDragSlots) == room::kUsableSlots);

// A scroll that stays in the strip: its slot image never follows the pointer.
constexpr std::string_view kUndraggable = "Paper_Scrol_Icon";

enum class Test {
    Placeholder,  // success on an active placeholder: over its area or nearer than the threshold
    Diamonds,     // the two barrel spots, each taking one diamond (kDiamondSpots)
};

struct DropRule {
    std::string_view sprite;
    Test test;
    Obj placeholder;
    float threshold;             // design pixels from its centre; exactly this far misses
    void (*effects)(Main_Script&);
    Img used_icon;               // leaves Slots through the used-item tail
};

void useWaterBowl(Main_Script& s) {
    room::play(s.Drag_Audio);
    room::setActive(s.JAR_Anim, true);
    room::playState(s.JAR_Anim, Main_Script::kJarState);
    room::playState(s.Water_Anim, Main_Script::kWaterState);
    room::playState(s.Alukku_Fade, Main_Script::kAlukkuFadeState);
    s.Alukku_Clue_Reveal = true;
}

template <Obj shown, Flag placed>
void placeSwordPiece(Main_Script& s) {
    room::play(s.Drag_Audio);
    room::setActive(s.*shown, true);
    s.*placed = true;
}

void usePortion(Main_Script& s) {
    room::play(s.Drag_Audio);
    room::setActive(s.Left_Green_Button, true);
    room::setActive(s.Right_Green_Button, true);
    for (engine::ButtonWidget* b : {s.Left_Green_Button, s.Right_Green_Button})
        if (b) room::spawnAt(s, s.Pickup_Glow, b->object());
}

// The key opens the door and ends the game the same way from every slot image: the final
// time, the credits and the rewarded-advert offer follow whichever slot it was dragged from.
void openDoor(Main_Script& s) {
    room::setActive(s.Door_Close, false);
    room::setActive(s.Door_Open, true);
    room::setActive(s.Great_Escape_Anim, true);
    room::playState(s.Great_Escape_Anim, Main_Script::kGreatEscapeState);
    s.Great_Escape_Function();
    if (s.Rwd_Ad) s.Rwd_Ad->UserChoseToWatchAd();
}

constexpr DropRule kDropRules[] = {
    {"waterBowl-Icon", Test::Placeholder, &Main_Script::Alukku_Board_Ph, 200.0f, useWaterBowl,
     &Main_Script::Water_Bowl_Icon},
    {"Pink-Diamond_Icon", Test::Diamonds, &Main_Script::Diamond_Ph_1, 100.0f, nullptr, nullptr},
    {"Sword_Piece_1-Icon", Test::Placeholder, &Main_Script::Sword_Ph, 200.0f,
     placeSwordPiece<&Main_Script::Sword_Pice_1_Active, &Main_Script::Sword_1_Placed>,
     &Main_Script::Sword_1_Icon},
    {"Sword_Piece_2_Icon", Test::Placeholder, &Main_Script::Sword_Ph, 200.0f,
     placeSwordPiece<&Main_Script::Sword_Pice_2_Active, &Main_Script::Sword_2_Placed>,
     &Main_Script::Sword_2_Icon},
    {"Sword_Piece_3_Icon", Test::Placeholder, &Main_Script::Sword_Ph, 200.0f,
     placeSwordPiece<&Main_Script::Sword_Pice_3_Active, &Main_Script::Sword_3_Placed>,
     &Main_Script::Sword_3_Icon},
    {"portion_Icon", Test::Placeholder, &Main_Script::Portion_Ph, 200.0f, usePortion,
     &Main_Script::Portion_Icon},
    {"key-icon", Test::Placeholder, &Main_Script::Door_Ph, 200.0f, openDoor, &Main_Script::Key_Icon},
};
static_assert(std::size(kDropRules) == 7);

// The barrel's two spots, tried in order; a spot takes one diamond.
struct DiamondSpot {
    Obj placeholder;
    Flag placed;
    Obj shown;
};

constexpr DiamondSpot kDiamondSpots[] = {
    {&Main_Script::Diamond_Ph_1, &Main_Script::Diamond_1_Placed, &Main_Script::Diamond_1_Active},
    {&Main_Script::Diamond_Ph_2, &Main_Script::Diamond_2_Placed, &Main_Script::Diamond_2_Active},
};
static_assert(std::size(kDiamondSpots) == 2);

const DropRule* ruleFor(std::string_view sprite) {
    for (const DropRule& r : kDropRules)
        if (r.sprite == sprite) return &r;
    return nullptr;
}

engine::SceneObject* slotObject(const Main_Script& s, const SlotRow& row) {
    engine::ImageWidget* img = s.*row.image;
    return img ? img->object() : nullptr;
}

void moveToAnchor(Main_Script& s, const SlotRow& row) {
    engine::SceneObject* o = slotObject(s, row);
    if (const engine::SceneObject* anchor = s.*row.home_anchor; o && anchor)
        o->setPosition(anchor->position());
}

// An empty home parent leaves the slot image where it is rather than making it a root.
void reparentHome(Main_Script& s, const SlotRow& row) {
    engine::SceneObject* o = slotObject(s, row);
    if (engine::SceneObject* parent = s.*row.home_parent; o && parent && o->parent() != parent)
        o->setParent(parent);
}

void sendHome(Main_Script& s, const SlotRow& row) {
    moveToAnchor(s, row);
    reparentHome(s, row);
}

// A drop that uses nothing: the item stays in Slots and its slot image goes home, sliding back
// from `dropped_at`, where it was let go. Every refusal of a drop or of a tap to use ends here.
void refuse(Main_Script& s, const SlotRow& row, engine::Vec2 dropped_at) {
    sendHome(s, row);
    room::refusedDrop(s, slotObject(s, row), dropped_at);
}

// A drop lands on a placeholder when it is let go over the placeholder's rectangle (the scene
// sizes each one to the drawn target it stands for: the whole stencil, the whole tablet) or
// within the rule's distance of its centre, so an item let go on any part of what it belongs
// on counts, and a small target still takes a drop a little beside it.
bool lands(const engine::SceneObject* slot, const engine::SceneObject* placeholder, float threshold) {
    if (!slot || !placeholder) return false;
    return placeholder->contains(slot->position()) ||
           engine::distance(slot->position(), placeholder->position()) < threshold;
}

void usedItemTail(Main_Script& s, const SlotRow& row, engine::ImageWidget* icon) {
    engine::ImageWidget* img = s.*row.image;
    img->sprite.clear();
    room::removeFirst(s.Slots, icon);
    moveToAnchor(s, row);
    img->colour = engine::Colour::clear();
    if (img->object()) s.log("used item from " + img->object()->name());
    s.add_Sprite();
}

// True when a diamond was placed.
bool placeDiamonds(Main_Script& s, const SlotRow& row, const DropRule& rule, engine::Vec2 dropped_at) {
    bool placed = false;
    // The second spot is tested from wherever the first placement left the slot image.
    for (const DiamondSpot& spot : kDiamondSpots) {
        const engine::SceneObject* placeholder = s.*spot.placeholder;
        if (s.Diamond_Count <= 2 && lands(slotObject(s, row), placeholder, rule.threshold) &&
            room::activeInHierarchy(placeholder) && !(s.*spot.placed)) {
            room::play(s.Drag_Audio);
            room::setActive(s.*spot.shown, true);
            s.*spot.placed = true;
            --s.Diamond_Count;
            moveToAnchor(s, row);
            placed = true;
        }
    }
    // The icon stays in Slots; the frame loop drops it once no diamond is held.
    if (!placed) {
        refuse(s, row, dropped_at);
        return false;
    }
    sendHome(s, row);
    return true;
}

void dragSlot(Main_Script& s, const SlotRow& row) {
    engine::ImageWidget* img = s.*row.image;
    engine::Engine* e = s.engine();
    if (!room::hasSprite(img) || img->sprite == kUndraggable || !img->object() || !e) return;
    img->object()->setPosition(e->pointer());
    if (s.Ideal_Parent) img->object()->setParent(s.Ideal_Parent);
}

// True when the drop used the item.
bool dropSlot(Main_Script& s, const SlotRow& row) {
    engine::ImageWidget* img = s.*row.image;
    if (!room::hasSprite(img)) return false;
    s.log(img->sprite);
    const engine::Vec2 dropped_at = img->object() ? img->object()->position() : engine::Vec2{};
    const DropRule* rule = ruleFor(img->sprite);
    if (!rule) {
        refuse(s, row, dropped_at);
        return false;
    }
    reparentHome(s, row);
    if (rule->test == Test::Diamonds) return placeDiamonds(s, row, *rule, dropped_at);
    const engine::SceneObject* placeholder = s.*rule->placeholder;
    if (!lands(img->object(), placeholder, rule->threshold) || !room::activeInHierarchy(placeholder)) {
        refuse(s, row, dropped_at);
        return false;
    }
    rule->effects(s);
    usedItemTail(s, row, s.*rule->used_icon);
    return true;
}

}  // namespace

bool room::hasDropRule(std::string_view sprite) { return ruleFor(sprite) != nullptr; }

bool room::useSlotAt(Main_Script& s, int slot, engine::Vec2 at) {
    if (slot < 1 || slot > kUsableSlots) return false;
    const SlotRow& row = kDragSlots[slot - 1];
    engine::ImageWidget* img = s.*row.image;
    if (!room::hasSprite(img) || img->sprite == kUndraggable || !img->object()) return false;
    img->object()->setPosition(at);  // where a drag would have left it
    return dropSlot(s, row);
}

void Main_Script::dragslot_1() { dragSlot(*this, kDragSlots[0]); }
void Main_Script::dragslot_2() { dragSlot(*this, kDragSlots[1]); }
void Main_Script::dragslot_3() { dragSlot(*this, kDragSlots[2]); }
void Main_Script::dragslot_4() { dragSlot(*this, kDragSlots[3]); }
void Main_Script::dragslot_5() { dragSlot(*this, kDragSlots[4]); }
void Main_Script::dragslot_6() { dragSlot(*this, kDragSlots[5]); }

void Main_Script::drop_slot_1() { dropSlot(*this, kDragSlots[0]); }
void Main_Script::drop_slot_2() { dropSlot(*this, kDragSlots[1]); }
void Main_Script::drop_slot_3() { dropSlot(*this, kDragSlots[2]); }
void Main_Script::drop_slot_4() { dropSlot(*this, kDragSlots[3]); }
void Main_Script::drop_slot_5() { dropSlot(*this, kDragSlots[4]); }
void Main_Script::drop_slot_6() { dropSlot(*this, kDragSlots[5]); }
