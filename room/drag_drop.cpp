// Using items by drag and drop: slot images 1 to 6 follow the pointer while dragged, and a
// drop near the placeholder where the item belongs uses it. One routine serves all six
// slot images, each going home to its own frame and anchor; what a use does is the drop rule
// of the item's sprite. Tap to use (room/tap_to_use.cpp) reaches the same routine through
// room/drag_drop.h.
#include "room/drag_drop.h"

#include <array>
#include <string_view>

#include "ads/Reward_Ad.h"
#include "platform/engine.h"
#include "room/Main_Script.h"
#include "room/feedback.h"
#include "room/handles.h"
#include "room/steps.h"
#include "room/strip.h"

namespace {

using Obj = engine::SceneObject* Main_Script::*;
using Img = engine::ImageWidget* Main_Script::*;
using Flag = bool Main_Script::*;

// A scroll that stays in the strip: its slot image never follows the pointer.
constexpr std::string_view kUndraggable = "Paper_Scrol_Icon";

enum class Test {
    Placeholder,  // success on an active placeholder strictly nearer than the threshold
    Diamonds,     // the two barrel spots, each taking one diamond (kDiamondSpots)
};

struct DropRule {
    std::string_view sprite;
    Test test;
    Obj placeholder;
    float threshold;             // design pixels from its centre; exactly this far misses
    void (*effects)(Main_Script&);
    Img used_icon;               // leaves Slots through the used-item tail
    // What the effects make hold, for the solver (room/steps.h); none for the diamonds, whose
    // spots say it.
    void (*gives)(const Main_Script&, std::vector<std::string>&);
};

void useWaterBowl(Main_Script& s) {
    room::play(s.Drag_Audio);
    room::setActive(s.JAR_Anim, true);
    room::playState(s.JAR_Anim, Main_Script::kJarState);
    room::playState(s.Water_Anim, Main_Script::kWaterState);
    room::playState(s.Alukku_Fade, Main_Script::kAlukkuFadeState);
    s.Alukku_Clue_Reveal = true;
}

void waterBowlGives(const Main_Script&, std::vector<std::string>& out) {
    out.push_back(room::flagFact(&Main_Script::Alukku_Clue_Reveal));
}

template <Obj shown, Flag placed>
void swordPieceGives(const Main_Script&, std::vector<std::string>& out) {
    out.push_back(room::flagFact(placed));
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

void portionGives(const Main_Script& s, std::vector<std::string>& out) {
    for (engine::ButtonWidget* b : {s.Left_Green_Button, s.Right_Green_Button})
        if (b) out.push_back(room::shows(b->object()));
}

void doorGives(const Main_Script&, std::vector<std::string>& out) { out.push_back("Main_Script.finished"); }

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
     &Main_Script::Water_Bowl_Icon, waterBowlGives},
    {room::kDiamondSprite, Test::Diamonds, &Main_Script::Diamond_Ph_1, 100.0f, nullptr, nullptr, nullptr},
    {"Sword_Piece_1-Icon", Test::Placeholder, &Main_Script::Sword_Ph, 200.0f,
     placeSwordPiece<&Main_Script::Sword_Pice_1_Active, &Main_Script::Sword_1_Placed>,
     &Main_Script::Sword_1_Icon,
     swordPieceGives<&Main_Script::Sword_Pice_1_Active, &Main_Script::Sword_1_Placed>},
    {"Sword_Piece_2_Icon", Test::Placeholder, &Main_Script::Sword_Ph, 200.0f,
     placeSwordPiece<&Main_Script::Sword_Pice_2_Active, &Main_Script::Sword_2_Placed>,
     &Main_Script::Sword_2_Icon,
     swordPieceGives<&Main_Script::Sword_Pice_2_Active, &Main_Script::Sword_2_Placed>},
    {"Sword_Piece_3_Icon", Test::Placeholder, &Main_Script::Sword_Ph, 200.0f,
     placeSwordPiece<&Main_Script::Sword_Pice_3_Active, &Main_Script::Sword_3_Placed>,
     &Main_Script::Sword_3_Icon,
     swordPieceGives<&Main_Script::Sword_Pice_3_Active, &Main_Script::Sword_3_Placed>},
    {"portion_Icon", Test::Placeholder, &Main_Script::Portion_Ph, 200.0f, usePortion,
     &Main_Script::Portion_Icon, portionGives},
    {"key-icon", Test::Placeholder, &Main_Script::Door_Ph, 200.0f, openDoor, &Main_Script::Key_Icon,
     doorGives},
};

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

const DropRule* ruleFor(std::string_view sprite) {
    for (const DropRule& r : kDropRules)
        if (r.sprite == sprite) return &r;
    return nullptr;
}

// Slot image k (an index below kUsableSlots) goes home under its frame, slot_parent[k], to
// its anchor, Slot_Child[k].
engine::SceneObject* slotObject(const Main_Script& s, std::size_t k) {
    engine::ImageWidget* img = s.slot[k];
    return img ? img->object() : nullptr;
}

void moveToAnchor(Main_Script& s, std::size_t k) {
    engine::SceneObject* o = slotObject(s, k);
    if (const engine::SceneObject* anchor = s.Slot_Child[k]; o && anchor) o->setPosition(anchor->position());
}

// An empty home parent leaves the slot image where it is rather than making it a root.
void reparentHome(Main_Script& s, std::size_t k) {
    engine::SceneObject* o = slotObject(s, k);
    if (engine::SceneObject* parent = s.slot_parent[k]; o && parent && o->parent() != parent)
        o->setParent(parent);
}

void sendHome(Main_Script& s, std::size_t k) {
    moveToAnchor(s, k);
    reparentHome(s, k);
}

// A drop that uses nothing: the item stays in Slots and its slot image goes home, sliding back
// from `dropped_at`, where it was let go. Every refusal of a drop or of a tap to use ends here.
void refuse(Main_Script& s, std::size_t k, engine::Vec2 dropped_at) {
    sendHome(s, k);
    room::refusedDrop(s, slotObject(s, k), dropped_at);
}

// The distance test of every drop: strictly nearer than the threshold to the placeholder's
// position, in x and y. Each placeholder stands at the centre of what it stands for.
bool near(engine::Vec2 at, const engine::SceneObject* placeholder, float threshold) {
    return placeholder && engine::distance(at, placeholder->position()) < threshold;
}

bool spotTakes(const Main_Script& s, const DiamondSpot& spot, engine::Vec2 at, float threshold) {
    const engine::SceneObject* placeholder = s.*spot.placeholder;
    return s.Diamond_Count <= 2 && near(at, placeholder, threshold) && room::activeInHierarchy(placeholder) &&
           !(s.*spot.placed);
}

// The placeholder on which a release at `at` uses the rule's item, or null for a miss. The one
// test behind both the drop and the highlight of where a drop would be used, so the two never
// disagree. For the diamonds it is the first spot that takes one from `at`; a drop there is
// used whether or not the second spot then takes one too.
engine::SceneObject* targetAt(const Main_Script& s, const DropRule& rule, engine::Vec2 at) {
    if (rule.test == Test::Diamonds) {
        for (const DiamondSpot& spot : kDiamondSpots)
            if (spotTakes(s, spot, at, rule.threshold)) return s.*spot.placeholder;
        return nullptr;
    }
    engine::SceneObject* placeholder = s.*rule.placeholder;
    return near(at, placeholder, rule.threshold) && room::activeInHierarchy(placeholder) ? placeholder : nullptr;
}

void usedItemTail(Main_Script& s, std::size_t k, engine::ImageWidget* icon) {
    engine::ImageWidget* img = s.slot[k];
    img->sprite.clear();
    room::removeFirst(s.Slots, icon);
    moveToAnchor(s, k);
    img->colour = engine::Colour::clear();
    if (img->object()) s.log("used item from " + img->object()->name());
    s.add_Sprite();
}

// True when a diamond was placed.
bool placeDiamonds(Main_Script& s, std::size_t k, const DropRule& rule, engine::Vec2 dropped_at) {
    bool placed = false;
    // The second spot is tested from wherever the first placement left the slot image.
    for (const DiamondSpot& spot : kDiamondSpots) {
        const engine::SceneObject* o = slotObject(s, k);
        if (o && spotTakes(s, spot, o->position(), rule.threshold)) {
            room::play(s.Drag_Audio);
            room::setActive(s.*spot.shown, true);
            s.*spot.placed = true;
            --s.Diamond_Count;
            moveToAnchor(s, k);
            placed = true;
        }
    }
    // The icon stays in Slots; the frame loop drops it once no diamond is held.
    if (!placed) {
        refuse(s, k, dropped_at);
        return false;
    }
    sendHome(s, k);
    return true;
}

void dragSlot(Main_Script& s, std::size_t k) {
    engine::ImageWidget* img = s.slot[k];
    engine::Engine* e = s.engine();
    if (!room::hasSprite(img) || img->sprite == kUndraggable || !img->object() || !e) return;
    img->object()->setPosition(e->pointer());
    if (s.Ideal_Parent) img->object()->setParent(s.Ideal_Parent);
    room::aimAt(s, static_cast<int>(k) + 1, img->object()->position());
}

// True when the drop used the item.
bool dropSlot(Main_Script& s, std::size_t k) {
    room::stopAiming(s);
    engine::ImageWidget* img = s.slot[k];
    if (!room::hasSprite(img)) return false;
    s.log(img->sprite);
    const engine::Vec2 dropped_at = img->object() ? img->object()->position() : engine::Vec2{};
    const DropRule* rule = ruleFor(img->sprite);
    if (!rule) {
        refuse(s, k, dropped_at);
        return false;
    }
    reparentHome(s, k);
    if (rule->test == Test::Diamonds) return placeDiamonds(s, k, *rule, dropped_at);
    if (!img->object() || !targetAt(s, *rule, img->object()->position())) {
        refuse(s, k, dropped_at);
        return false;
    }
    rule->effects(s);
    usedItemTail(s, k, s.*rule->used_icon);
    return true;
}

}  // namespace

bool room::hasDropRule(std::string_view sprite) { return ruleFor(sprite) != nullptr; }

engine::SceneObject* room::dropTargetAt(const Main_Script& s, int slot, engine::Vec2 at) {
    if (slot < 1 || slot > static_cast<int>(Main_Script::kUsableSlots)) return nullptr;
    const engine::ImageWidget* img = s.slot[static_cast<std::size_t>(slot - 1)];
    if (!room::hasSprite(img) || img->sprite == kUndraggable) return nullptr;
    const DropRule* rule = ruleFor(img->sprite);
    return rule ? targetAt(s, *rule, at) : nullptr;
}

void room::aimAt(Main_Script& s, int slot, engine::Vec2 at) {
    stopAiming(s);
    engine::Engine* e = s.engine();
    if (engine::SceneObject* target = dropTargetAt(s, slot, at); target && e && e->scene())
        e->scene()->cues().hold(*target, engine::LookKind::DropTarget);
}

void room::stopAiming(Main_Script& s) {
    if (engine::Engine* e = s.engine(); e && e->scene()) e->scene()->cues().releaseAll(engine::LookKind::DropTarget);
}

bool room::useSlotAt(Main_Script& s, int slot, engine::Vec2 at) {
    if (slot < 1 || slot > static_cast<int>(Main_Script::kUsableSlots)) return false;
    const auto k = static_cast<std::size_t>(slot - 1);
    engine::ImageWidget* img = s.slot[k];
    if (!room::hasSprite(img) || img->sprite == kUndraggable || !img->object()) return false;
    img->object()->setPosition(at);  // where a drag would have left it
    return dropSlot(s, k);
}

void Main_Script::dragslot(std::size_t index) { dragSlot(*this, index); }
void Main_Script::drop_slot(std::size_t index) { dropSlot(*this, index); }

namespace {

// The line that drags the slot image showing `sprite` onto `placeholder`; "" when no slot image
// that can be dragged shows it.
std::string dragLine(const Main_Script& s, std::string_view sprite, const engine::SceneObject* placeholder) {
    for (std::size_t k = 0; k < Main_Script::kUsableSlots; ++k)
        if (room::spriteOf(s.slot[k]) == sprite && sprite != kUndraggable)
            return "drag " + engine::nameOf(s.slot[k]) + " " + engine::nameOf(placeholder);
    return {};
}

engine::StepOffer dropOffer(const Main_Script& s, const engine::ImageWidget* icon, std::string_view sprite,
                            const engine::SceneObject* placeholder) {
    engine::StepOffer o;
    o.step.kind = engine::StepKind::Drop;
    o.step.thing = engine::nameOf(placeholder);
    o.step.item = engine::nameOf(icon);
    const std::string line = dragLine(s, sprite, placeholder);
    if (!line.empty()) o.lines = {line};
    o.needs = {{room::held(icon), room::contains(s.Slots, icon)},
               {"in a slot image that drags it " + o.step.item, !line.empty()}};
    return o;
}

}  // namespace

// Every use the drop rules know, onto its placeholder where it shows: the diamonds one spot at a
// time.
void room::dropSteps(const Main_Script& s, engine::StepBook& book) {
    for (const DropRule& rule : kDropRules) {
        if (rule.test == Test::Diamonds) {
            const engine::ImageWidget* icon = room::iconWithSprite(s, rule.sprite);
            for (const DiamondSpot& spot : kDiamondSpots) {
                if (s.*spot.placed || !(s.*spot.placeholder)) continue;
                engine::StepOffer o = dropOffer(s, icon, rule.sprite, s.*spot.placeholder);
                o.needs.push_back({"Main_Script.Diamond_Count above 0", s.Diamond_Count > 0});
                o.gives = {room::flagFact(spot.placed)};
                book.offers.push_back(std::move(o));
            }
            continue;
        }
        const engine::ImageWidget* icon = s.*rule.used_icon;
        const engine::SceneObject* placeholder = s.*rule.placeholder;
        if (!icon || !placeholder) continue;
        engine::StepOffer o = dropOffer(s, icon, rule.sprite, placeholder);
        if (rule.gives) rule.gives(s, o.gives);
        o.escapes = rule.effects == openDoor;
        book.offers.push_back(std::move(o));
    }
}
