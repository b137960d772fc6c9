// The scene and asset checker.
#include "platform/scene_check.h"

#include <filesystem>
#include <set>

#include "platform/loader.h"
#include "platform/widgets.h"

namespace engine {

namespace fs = std::filesystem;

void checkAssets(Scene& scene, const std::string& assets, std::vector<std::string>& out) {
    auto missing = [&](const std::string& file) { return !fs::exists(fs::path(assets) / file); };
    std::set<std::string> on_images;
    for (const SceneObject* o : scene.ordered()) {
        const std::string where = scene.file() + ": object '" + o->name() + "', field '";
        if (auto* img = o->get<ImageWidget>(); img && !img->sprite.empty()) {
            on_images.insert(img->sprite);
            if (missing("sprites/" + img->sprite + ".svg"))
                out.push_back(where + "ImageWidget.sprite': no file " +
                              (fs::path(assets) / "sprites" / (img->sprite + ".svg")).string());
        }
        if (auto* s = o->get<SoundSource>()) {
            if (s->clip.empty()) out.push_back(where + "SoundSource.clip': no sound clip named");
            else if (missing("sounds/" + s->clip))
                out.push_back(where + "SoundSource.clip': no file " + (fs::path(assets) / "sounds" / s->clip).string());
        }
    }
    for (const std::string& name : SceneLoader::sprites(scene))
        if (!on_images.contains(name) && missing("sprites/" + name + ".svg"))
            out.push_back(scene.file() + ": sprite '" + name + "' named by an animation or effect: no file " +
                          (fs::path(assets) / "sprites" / (name + ".svg")).string());
}

SceneCheck checkSceneFile(const std::string& path, const Registry& registry, const std::string& assets) {
    LoadResult r = SceneLoader::loadFile(path, registry);
    SceneCheck c;
    c.loaded = r.scene != nullptr;
    for (const Fault& f : r.faults) c.faults.push_back(f.text());
    if (r.scene && !assets.empty()) checkAssets(*r.scene, assets, c.faults);
    return c;
}

}  // namespace engine
