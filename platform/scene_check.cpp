// The scene and asset checker.
#include "platform/scene_check.h"

#include <filesystem>
#include <map>
#include <set>

#include "platform/loader.h"
#include "platform/widgets.h"

namespace engine {

namespace fs = std::filesystem;

// Turns a scene and its assets folder into a list of readable faults. checkSceneFile loads the
// scene, copies the loader's faults and, when a scene came out and an assets folder is given, has
// checkAssets append its own. checkAssets goes through the objects for image sprites and sound
// clips, then through the sprites that animations and effects name. Both passes share one table of
// verdicts.
void checkAssets(Scene& scene, const std::string& assets, std::vector<std::string>& out, const SpriteCheck& sprite) {
    auto missing = [&](const std::string& file) { return !fs::exists(fs::path(assets) / file); };
    const std::string sprites = (fs::path(assets) / "sprites").string();
    // "" for a sprite that is there and can be drawn, else the fault's reason.
    std::map<std::string, std::string> judged;
    auto spriteFault = [&](const std::string& name) -> const std::string& {
        // Only a name not seen before is checked, however many objects use it. The returned
        // reference stays valid because a map's entries do not move when others are added.
        auto [it, fresh] = judged.try_emplace(name);
        if (fresh) {
            if (missing("sprites/" + name + ".svg")) it->second = "no file " + (fs::path(sprites) / (name + ".svg")).string();
            else if (sprite) it->second = sprite(sprites, name);
        }
        return it->second;
    };
    std::set<std::string> on_images;
    for (const SceneObject* o : scene.ordered()) {
        const std::string where = scene.file() + ": object '" + o->name() + "', field '";
        if (auto* img = o->get<ImageWidget>(); img && !img->sprite.empty()) {
            // Remembered even when the sprite is sound, so the second pass lists only names no
            // image uses and repeats no fault already reported with its object.
            on_images.insert(img->sprite);
            if (const std::string& why = spriteFault(img->sprite); !why.empty())
                out.push_back(where + "ImageWidget.sprite': " + why);
        }
        if (auto* s = o->get<SoundSource>()) {
            if (s->clip.empty()) out.push_back(where + "SoundSource.clip': no sound clip named");
            else if (missing("sounds/" + s->clip))
                out.push_back(where + "SoundSource.clip': no file " + (fs::path(assets) / "sounds" / s->clip).string());
        }
    }
    for (const std::string& name : SceneLoader::sprites(scene))
        if (!on_images.contains(name))
            if (const std::string& why = spriteFault(name); !why.empty())
                out.push_back(scene.file() + ": sprite '" + name + "' named by an animation or effect: " + why);
}

SceneCheck checkSceneFile(const std::string& path, const Registry& registry, const std::string& assets,
                          const SpriteCheck& sprite) {
    LoadResult r = SceneLoader::loadFile(path, registry);
    SceneCheck c;
    c.loaded = r.scene != nullptr;
    for (const Fault& f : r.faults) c.faults.push_back(f.text());
    if (r.scene && !assets.empty()) checkAssets(*r.scene, assets, c.faults, sprite);
    return c;
}

}  // namespace engine
