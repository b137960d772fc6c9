// Asking a scene's components for their steps (platform/steps.h).
#include "platform/steps.h"

#include "platform/component.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace engine {

// Builds a new StepBook in two passes over the scene. The first indexes, under "Kind.op", the
// objects whose buttons run that operation; the second lets each component whose schema has a
// provider write into the same book. The index is attached before the second pass, so that a
// provider can already query it through pressed().
StepBook stepsOf(Scene& scene) {
    StepBook book;
    // One pass over the buttons for every provider's questions of what runs what.
    auto presses = std::make_shared<std::unordered_map<std::string, std::vector<SceneObject*>>>();
    for (SceneObject* o : scene.ordered())
        if (const auto* b = o->get<ButtonWidget>())
            for (const Binding& binding : b->click)
                if (binding.target && binding.op >= 0) {
                    auto& list = (*presses)[binding.target->kind() + "." +
                                            binding.target->schema().ops[binding.op].name];
                    // A button may bind the same operation twice. Its bindings are handled
                    // together, so comparing with the last entry is enough to list the object
                    // once.
                    if (list.empty() || list.back() != o) list.push_back(o);
                }
    book.presses = std::move(presses);
    for (const Scene::Entry& e : scene.entries())
        if (const auto& provider = e.component->schema().steps) provider(*e.component, book);
    return book;
}

std::string nameOf(const SceneObject* o) { return o ? o->name() : std::string(); }

std::string nameOf(const Component* c) { return c ? nameOf(c->object()) : std::string(); }

std::vector<SceneObject*> StepBook::pressed(std::string_view kind, std::string_view op) const {
    if (!presses) return {};
    const auto it = presses->find(std::string(kind) + "." + std::string(op));
    return it == presses->end() ? std::vector<SceneObject*>{} : it->second;
}

}  // namespace engine
