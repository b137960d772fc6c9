// The room's visible answers to a wrong try.
#include "room/feedback.h"

#include "platform/engine.h"
#include "platform/pointer.h"
#include "platform/widgets.h"
#include "room/Main_Script.h"

namespace room {

// Turns a failed try into engine cues or a toast line; these functions write no field of
// Main_Script, and a missing engine, object or toast just drops that answer.
void wrongCheck(const Main_Script& s, engine::SceneObject* view, std::string_view check) {
    engine::Engine* e = s.engine();
    if (!e || !view) return;
    e->cue(*view, engine::CueKind::Shake);
    engine::walkSubtree(view, [&](engine::SceneObject* o) {
        // Matched by bound operation, not by name, so two buttons bound to `check` would both
        // flash.
        if (const auto* b = o->get<engine::ButtonWidget>(); b && engine::bindsOp(b->click, "Main_Script", check))
            e->cue(*o, engine::CueKind::Flash);
    });
}

void wrongPress(const Main_Script& s, engine::SceneObject* shaken, engine::SceneObject* flashed) {
    engine::Engine* e = s.engine();
    if (!e) return;
    if (shaken) e->cue(*shaken, engine::CueKind::Shake);
    if (flashed) e->cue(*flashed, engine::CueKind::Flash);
}

void clueFirst(const Main_Script& s) {
    if (s.Clue_Toast) s.Clue_Toast->show(Main_Script::kClueFirstText);
}

void refusedDrop(const Main_Script& s, engine::SceneObject* item, engine::Vec2 dropped_at) {
    engine::Engine* e = s.engine();
    if (!e || !item) return;
    // Measured from home, so the caller must put the item back first; a release exactly at the
    // threshold still slides.
    if (engine::distance(item->position(), dropped_at) < engine::PointerDispatch::kDragThreshold) return;
    e->cue(*item, engine::CueKind::SlideHome, dropped_at);
}

}  // namespace room
