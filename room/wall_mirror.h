// A wall's small copy of what a close-up shows. The close-up is the one place a puzzle keeps
// its state (where each piece stands, which studs are pressed, where the knobs are set, what
// has been placed); the copy on the wall follows it, so the wall and its close-up agree
// whoever changed the close-up, before and after the puzzle is solved.
#pragma once

#include <vector>

#include "platform/component.h"

namespace engine {
class ImageWidget;
class SceneObject;
}

class WallMirror : public engine::Component {
    ENGINE_COMPONENT(WallMirror)
public:
    // Pairs by index: copies[i] follows sources[i]. The lists must be as long as each other.
    std::vector<engine::SceneObject*> sources;
    std::vector<engine::SceneObject*> copies;
    // What a copy takes from its source; each is off unless the scene turns it on.
    bool active = false;    // shown while the source's own flag is on (parents aside)
    bool inverse = false;   // with active: shown while the source's own flag is off
    bool position = false;  // placed where the source is, sourceFrame's rectangle mapped onto copyFrame's
    bool scale = false;     // the source's local scale
    bool colour = false;    // the colour of the source's image (its opacity included)
    engine::SceneObject* sourceFrame = nullptr;
    engine::SceneObject* copyFrame = nullptr;

    // Finds the pairs' images once: objects keep their components for the scene's life.
    void Start() override;
    // Every frame the wall is shown (the mirror sits on the wall, so it runs only then, and
    // before the frame is drawn), each copy is brought in line with its source.
    void Update() override;

private:
    struct Images {
        const engine::ImageWidget* source = nullptr;
        engine::ImageWidget* copy = nullptr;
    };
    std::vector<Images> _images;  // by pair, when colour is taken
};
