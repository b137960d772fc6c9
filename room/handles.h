// Null-safe steps on the scene handles that the room's operations use. A handle the scene
// left unbound is empty, and every step on an empty handle does nothing, so a partly bound
// scene (or a small test fixture) runs without crashing.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace room {

using engine::setActive;

inline bool activeInHierarchy(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

inline void play(engine::SoundSource* s) {
    if (s) s->Play();
}

inline void playState(engine::AnimationPlayer* a, const char* state) {
    if (a) a->Play(state);
}

// The sprite name that identifies the item an image shows; "" for none or an empty handle.
inline std::string_view spriteOf(const engine::ImageWidget* img) {
    return img ? std::string_view(img->sprite) : std::string_view();
}

inline bool hasSprite(const engine::ImageWidget* img) { return img && !img->sprite.empty(); }

inline bool contains(const std::vector<engine::ImageWidget*>& list, const engine::ImageWidget* e) {
    return e && std::find(list.begin(), list.end(), e) != list.end();
}

// Removes the first occurrence only: the same icon may be held twice.
inline void removeFirst(std::vector<engine::ImageWidget*>& list, const engine::ImageWidget* e) {
    if (!e) return;
    auto it = std::find(list.begin(), list.end(), e);
    if (it != list.end()) list.erase(it);
}

inline void setInteractable(engine::ButtonWidget* b, bool on) {
    if (b) b->interactable = on;
}

// A new, unrotated copy of the glow template at the world position of `at`.
inline void spawnAt(const engine::Component& c, const engine::SceneObject* templ,
                    const engine::SceneObject* at) {
    engine::Engine* e = c.engine();
    if (e && templ && at) e->spawn(*templ, at->position());
}

inline constexpr engine::Colour kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

}  // namespace room
