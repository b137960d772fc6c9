// Tap to use, beside drag and drop: on a phone many players tap an item in the strip and then
// tap where it goes. A tap on slot image k (1 to 6) that shows an item with a use selects it:
// the slot image is drawn raised in its lit frame (platform/cues.h: presentation only, its
// scale and its frame's colour stay as they are) over a marker, and a cover over the room view takes the next
// tap there, which uses the item at that point by the drop rules (room/drag_drop.h). That ends
// the selection: the item is used, or it goes home as on a missed drop and the tap goes on to
// what lies under the cover (an arrow still turns, an item is still picked up), so a tap is
// never lost. A tap on the same slot image again, or on the strip, cancels; a tap on another
// item's slot image selects that one instead. A drag from the strip cancels first and then
// drags as always; so does a drag on the room, which then acts on what it started on.
//
// Something that covers the whole app (a full-screen advert) ends a selection, as it ends a
// drag: once it is gone the game is as it was before the selection, nothing raised, and the
// next tap is an ordinary one.
//
// A clue scroll has no use: its tap opens its clue as before (the slot's clue view runs first)
// and selects nothing, so a tap on a scroll while an item is selected cancels that selection
// and reads the scroll.
#pragma once

#include "platform/component.h"
#include "platform/scene.h"
#include "platform/types.h"

class Main_Script;

class TapToUse : public engine::Component {
    ENGINE_COMPONENT(TapToUse)
public:
    Main_Script* mainscript = nullptr;
    engine::SceneObject* cover = nullptr;   // over the room view, under the strip; shown while selected
    engine::SceneObject* marker = nullptr;  // behind the selected slot; shown while selected

    void Start() override;
    // While an item is selected, the target a tap at the pointer would use it on is drawn
    // highlighted (room/drag_drop.h's aim), by the same test as the tap.
    void Update() override;
    void Select(int slot);  // a slot image's tap
    void Use();             // the cover's tap: at the pointer
    // A press on the cover that turns into a drag: the selection ends (the item goes home
    // unused) and the drag goes to what the press landed on under the cover (a slider's knob).
    void HandOff();
    void Cancel();          // a tap on the strip, any drag from it

private:
    void lower();
    int selected = 0;  // the selected slot image, 0 for none
};
