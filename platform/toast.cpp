// A toast.
#include "platform/toast.h"

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace engine {

const Schema& Toast::schemaTable() {
    static const Schema s = SchemaOf<Toast>("Toast")
                                .field("seconds", &Toast::seconds)
                                .within(0.1, 60.0)
                                .field("fade", &Toast::fade)
                                .within(0.01, 60.0)
                                .build();
    return s;
}

// One real-time fade per widget from far above full opacity: the drawing clamps it, so the
// toast shows fully until the last `fade` seconds and then fades out. Being a fade, it keeps
// frames coming while a window would otherwise wait for input; in real time, it runs while
// game time stands still (the links are in the pause window).
void Toast::show(const std::string& text) {
    SceneObject* o = object();
    Engine* e = engine();
    if (!o || !e) return;
    if (auto* label = o->get<TextLabel>()) label->text = text;
    setActive(o, true);
    for (const auto& c : o->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            g->colour.a = seconds / fade;
            e->fade(*g, 0.0f, seconds, true);
        }
}

void Toast::Update() {
    SceneObject* o = object();
    if (!o || !o->activeInHierarchy()) return;
    const auto* g = o->get<Graphic>();
    if (!g || g->colour.a <= 0.0f) setActive(o, false);
}

}  // namespace engine
