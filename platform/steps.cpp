// Asking a scene's components for their steps (platform/steps.h).
#include "platform/steps.h"

#include "platform/component.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace engine {

StepBook stepsOf(Scene& scene) {
    StepBook book;
    for (const Scene::Entry& e : scene.entries())
        if (const auto& provider = e.component->schema().steps) provider(*e.component, book);
    return book;
}

std::string nameOf(const SceneObject* o) { return o ? o->name() : std::string(); }

std::string nameOf(const Component* c) { return c ? nameOf(c->object()) : std::string(); }

std::vector<SceneObject*> pressedFor(Scene& scene, std::string_view kind, std::string_view op) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : scene.ordered())
        if (const auto* b = o->get<ButtonWidget>(); b && bindsOp(b->click, kind, op)) out.push_back(o);
    return out;
}

}  // namespace engine
