// Tap to use: selecting an item in the strip, and using it where the next tap on the room lands.
#include "room/tap_to_use.h"

#include "platform/engine.h"
#include "room/Main_Script.h"
#include "room/drag_drop.h"
#include "room/handles.h"

namespace {

constexpr int kUsable = static_cast<int>(Main_Script::kUsableSlots);

engine::ImageWidget* slotImage(const Main_Script* s, int slot) {
    if (!s || slot < 1 || slot > kUsable) return nullptr;
    return s->slot[static_cast<std::size_t>(slot - 1)];
}

engine::SceneObject* slotObject(const Main_Script* s, int slot) {
    const engine::ImageWidget* img = slotImage(s, slot);
    return img ? img->object() : nullptr;
}

// The raised item and its lit frame are drawn so, not set on the scene (platform/cues.h).
void showRaised(const Main_Script* s, int slot, bool raised) {
    if (!s || slot < 1 || slot > kUsable) return;
    engine::SceneObject* frame = s->slot_parent[static_cast<std::size_t>(slot - 1)];
    for (auto [o, look] : {std::pair{slotObject(s, slot), engine::LookKind::Raised},
                           std::pair{frame, engine::LookKind::Lit}}) {
        if (!o) continue;
        if (raised) o->scene().cues().hold(*o, look);
        else o->scene().cues().release(*o, look);
    }
}

}  // namespace

const engine::Schema& TapToUse::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<TapToUse>("TapToUse")
        .field("mainscript", &TapToUse::mainscript)
        .field("cover", &TapToUse::cover)
        .field("marker", &TapToUse::marker)
        .state("selected", &TapToUse::selected)
        .op("Select", &TapToUse::Select)
        .checkArg([](const TapToUse&, const engine::OpArg& a) -> std::string {
            const int* k = std::get_if<int>(&a);
            if (k && *k >= 1 && *k <= kUsable) return {};
            return "expected a slot image from 1 to " + std::to_string(kUsable);
        })
        .op("Use", &TapToUse::Use)
        .op("Cancel", &TapToUse::Cancel)
        .op("HandOff", &TapToUse::HandOff)
        .build();
    return s;
}

void TapToUse::Start() {
    room::setActive(cover, false);
    room::setActive(marker, false);
}

void TapToUse::Update() {
    engine::Engine* e = engine();
    if (selected && e && e->layersCover()) Cancel();
    if (!selected || !mainscript || !e || !e->scene()) return;
    const engine::Vec2 at = e->pointer();
    // Only where the cover would take the tap: over the strip a tap cancels instead.
    if (cover && e->pointerState().hitHere(*e->scene(), at) == cover) room::aimAt(*mainscript, selected, at);
    else room::stopAiming(*mainscript);
}

void TapToUse::Select(int slot) {
    const bool again = slot == selected;
    Cancel();
    const engine::ImageWidget* img = slotImage(mainscript, slot);
    // Tapped again, or a slot image with nothing to use (empty, or a clue scroll): no selection.
    if (again || !room::hasSprite(img) || !room::hasDropRule(img->sprite)) return;
    selected = slot;
    if (engine::SceneObject* o = slotObject(mainscript, slot); o && marker) marker->setPosition(o->position());
    showRaised(mainscript, slot, true);
    room::setActive(marker, true);
    room::setActive(cover, true);
}

void TapToUse::Use() {
    const int slot = selected;
    Cancel();
    engine::Engine* e = engine();
    if (!slot || !mainscript || !e) return;
    const engine::Vec2 at = e->pointer();
    // A tap the item has no use for is an ordinary tap: the cover has stepped aside, so what
    // lies under it (an arrow, an item to pick up, a close-up to open) takes it.
    if (!room::useSlotAt(*mainscript, slot, at) && e->scene()) e->pointerState().clickAt(*e->scene(), at);
}

void TapToUse::HandOff() {
    Cancel();
    if (engine::Engine* e = engine()) e->handOffPointer();
}

void TapToUse::Cancel() {
    lower();
    if (selected && mainscript) room::stopAiming(*mainscript);
    selected = 0;
    room::setActive(cover, false);
    room::setActive(marker, false);
}

void TapToUse::lower() { showRaised(mainscript, selected, false); }
