// The checker behind --check: a scene file is loaded as the game would load it, then the
// sprites and sounds it names are looked up in the asset folder. Every fault is one line that
// names the file and, where there is one, the object and field.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Registry;
class Scene;

// Whether a sprite that exists can be drawn: empty when it can, else why not. Given by a build
// with a rasteriser (the engine has none); `sprites` is the folder of the sprite files.
using SpriteCheck = std::function<std::string(const std::string& sprites, const std::string& name)>;

// Sprites and sounds that a scene names must exist in `assets` (the folder that holds sprites/
// and sounds/), and each sprite must pass `sprite` when given. Images and sounds are reported
// with their object; sprites that only animation tracks or effects name, on their own.
// Appends one line per fault to `out`.
void checkAssets(Scene& scene, const std::string& assets, std::vector<std::string>& out,
                 const SpriteCheck& sprite = {});

struct SceneCheck {
    bool loaded = false;              // the file built a scene
    std::vector<std::string> faults;  // one line each; empty for a sound file
};

// Loads `path` and, when it builds and `assets` is not empty, checks its assets.
SceneCheck checkSceneFile(const std::string& path, const Registry& registry, const std::string& assets,
                          const SpriteCheck& sprite = {});

}  // namespace engine
