// Picking items up, the notice that tells of it (and of the locked door), the notice's fades
// and the room's one-sound operations. The eleven pickups differ only in their row.
#include <algorithm>
#include <string_view>

#include "platform/engine.h"
#include "room/Main_Script.h"
#include "room/handles.h"
#include "room/steps.h"

namespace {

struct PickupRow {
    engine::SceneObject* Main_Script::*item;  // hidden in the room
    engine::ImageWidget* Main_Script::*icon;  // shown in the notice
    std::string_view notice;
    bool diamond;  // counted and put into Slots by the pickup itself, while tagged "Pink"
};

enum Item : std::size_t {
    kDiamond1, kDiamond2, kWaterBowl, kHeightScroll, kSword1, kSword2, kSword3,
    kDotScroll, kLeftRightScroll, kPortion, kKey, Item_COUNT
};

// In the order of Item.
constexpr PickupRow kPickups[] = {
    {&Main_Script::PinK_Diamond_1, &Main_Script::Pink_Diamond_Icon, "Diamond Picked", true},
    {&Main_Script::Pink_Diamond_2, &Main_Script::Pink_Diamond_Icon, "Diamond Picked", true},
    {&Main_Script::Water_Bowl, &Main_Script::Water_Bowl_Icon, "Water Jar Picked", false},
    {&Main_Script::Height_Puzzle_Scroll, &Main_Script::Height_Scroll_Icon, "Clue Picked", false},
    {&Main_Script::Sword_Piece_1, &Main_Script::Sword_1_Icon, "Sword Piece Picked", false},
    {&Main_Script::Sword_Piece_2, &Main_Script::Sword_2_Icon, "Sword Piece Picked", false},
    {&Main_Script::Sword_Piece_3, &Main_Script::Sword_3_Icon, "Sword Piece Picked", false},
    {&Main_Script::Dot_Scroll, &Main_Script::Dot_Scroll_Clue_Icon, "Clue Picked", false},
    {&Main_Script::Left_Right_Scroll, &Main_Script::Left_Right_Clue_Icon, "Clue Picked", false},
    {&Main_Script::Portion, &Main_Script::Portion_Icon, "Portion Picked", false},
    {&Main_Script::key, &Main_Script::Key_Icon, "key Picked", false},
};
static_assert(std::size(kPickups) == Item_COUNT);

constexpr float kNoticeDelay = 0.1f;
constexpr float kScreenDepth = 10.0f;

engine::ImageWidget* noticeImage(const Main_Script& s) {
    return s.Intract_Item ? s.Intract_Item->get<engine::ImageWidget>() : nullptr;
}

engine::TextLabel* noticeText(const Main_Script& s) {
    return s.Intract_Text ? s.Intract_Text->get<engine::TextLabel>() : nullptr;
}

void pickUp(Main_Script& s, const PickupRow& row) {
    engine::SceneObject* item = s.*row.item;
    engine::ImageWidget* icon = s.*row.icon;
    if (row.diamond && item && item->tag() == "Pink") {
        ++s.Diamond_Count;
        s.log(s.Diamond_Count);
        if (!room::contains(s.Slots, icon)) {
            if (engine::Engine* e = s.engine()) e->schedule(s, "add_Sprite", kNoticeDelay);
            s.pickup(icon);
        }
    }
    s.Pickup_Fx();
    room::setActive(item, false);
    if (engine::ImageWidget* img = noticeImage(s)) {
        img->sprite = icon ? icon->sprite : std::string();
        img->colour = engine::Colour::white();
    }
    s.raiseNotice(row.notice);
    room::play(s.Pickup_Audio);
}

// The notice's four visible parts, faded together in this order.
template <class F>
void forNoticeParts(Main_Script& s, F f) {
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(s.notif), static_cast<engine::Graphic*>(s.Slots___),
                               static_cast<engine::Graphic*>(s.STATUS), static_cast<engine::Graphic*>(s.Items)})
        if (g) f(*g);
}

}  // namespace

void Main_Script::Pickup_Pink_Diamond_1() { pickUp(*this, kPickups[kDiamond1]); }
void Main_Script::Pickup_Pink_Diamond_2() { pickUp(*this, kPickups[kDiamond2]); }
void Main_Script::Pickup_Water_Bowl() { pickUp(*this, kPickups[kWaterBowl]); }
void Main_Script::Pickup_Height_Scroll() { pickUp(*this, kPickups[kHeightScroll]); }
void Main_Script::Pickup_Sword_Piece_1() { pickUp(*this, kPickups[kSword1]); }
void Main_Script::Pickup_Sword_Piece_2() { pickUp(*this, kPickups[kSword2]); }
void Main_Script::Pickup_Sword_Piece_3() { pickUp(*this, kPickups[kSword3]); }
void Main_Script::Pickup_Dot_Scroll() { pickUp(*this, kPickups[kDotScroll]); }
void Main_Script::Pickup_Left_Right_Scroll() { pickUp(*this, kPickups[kLeftRightScroll]); }
void Main_Script::Pickup_Portion() { pickUp(*this, kPickups[kPortion]); }
void Main_Script::Pickup_Key() { pickUp(*this, kPickups[kKey]); }

void Main_Script::Door_Close_Msg() {
    room::play(Wrong__Audio);
    if (engine::ImageWidget* img = noticeImage(*this)) {
        img->sprite.clear();
        img->colour = engine::Colour::clear();
    }
    raiseNotice("Door is Locked");
}

void Main_Script::Pickup_Fx() {
    engine::Engine* e = engine();
    if (!e || !MainCamera || !Pickup_Glow) return;
    e->spawn(*Pickup_Glow, MainCamera->screenToWorld(e->pointer(), kScreenDepth));
}

void Main_Script::raiseNotice(std::string_view text) {
    room::setActive(Notification_, true);
    if (engine::TextLabel* label = noticeText(*this)) label->text = text;
    engine::Engine* e = engine();
    if (!e) return;
    e->schedule(*this, "fadeout", kNoticeDelay);
}

// 255, not 1: the first step of the fade alone lifts the notice far past full opacity.
void Main_Script::fadeout() {
    engine::Engine* e = engine();
    if (!e) return;
    forNoticeParts(*this, [e](engine::Graphic& g) { e->fade(g, 255.0f, 0.1f, true); });
}

// A call falls due about once a frame from the room's third second on, each starting a fresh
// one-second fade to 0 from where the last one left the opacity: every frame multiplies it by
// one less that frame's time, which gives nearly the same time on screen at any frame rate. A
// notice raised to 255 stays fully opaque until the opacity falls below 1.
void Main_Script::fadeIN() {
    engine::Engine* e = engine();
    if (!e) return;
    forNoticeParts(*this, [e](engine::Graphic& g) { e->fade(g, 0.0f, 1.0f, false); });
}

void Main_Script::Magic_ItemAudio() { room::play(Magic_Items_Audio); }
void Main_Script::Pickup_Sound() { room::play(Pickup_Audio); }
void Main_Script::Click_Sound() { room::play(Click_1); }
void Main_Script::Click_2_Sound() { room::play(Click_2); }
void Main_Script::Drag_Sound() { room::play(Drag_Audio); }

// Every item of the room: pressed where it shows, it goes to the strip (once taken it shows no
// more, and the solver leaves it).
void room::pickupSteps(const Main_Script& s, engine::StepBook& book) {
    for (const PickupRow& row : kPickups) {
        const engine::SceneObject* item = s.*row.item;
        if (!item) continue;
        engine::StepOffer o;
        o.step.kind = engine::StepKind::PickUp;
        o.step.thing = item->name();
        o.step.item = engine::nameOf(s.*row.icon);
        o.lines = {"click " + item->name()};
        o.gives = {held(s.*row.icon)};
        // An item taken past the slot images that can be dragged may never be used, and one
        // that fills the last of them may keep out an item needed later: taking it is a choice
        // then, not a step that only adds.
        o.only_adds = s.Slots.size() + 1 < Main_Script::kUsableSlots;
        book.offers.push_back(std::move(o));
    }
}

const engine::ImageWidget* room::iconWithSprite(const Main_Script& s, std::string_view sprite) {
    for (const PickupRow& row : kPickups)
        if (const engine::ImageWidget* icon = s.*row.icon; icon && icon->sprite == sprite) return icon;
    return nullptr;
}
