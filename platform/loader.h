// Scene files: JSON loaded at run time and checked. Every fault names the file and, where
// there is one, the object and field; an unknown kind, field, operation or deferred-call
// name is a fault, and fields that reference scene objects but are left unbound are reported.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene.h"

namespace engine {

class Registry;

struct Fault {
    std::string file;
    std::string object;
    std::string field;
    std::string message;
    bool unbound = false;  // an unbound reference: a warning in play, a fault for --check

    std::string text() const;
};

struct LoadResult {
    std::unique_ptr<Scene> scene;  // null when the file has errors
    std::vector<Fault> faults;     // errors and unbound-field warnings

    bool hasErrors() const;
};

class SceneLoader {
public:
    static LoadResult loadFile(const std::string& path, const Registry& registry);
    static LoadResult loadText(const std::string& text, const std::string& file,
                               const Registry& registry);
    // The same from a file already parsed (with loadText's bounds): a scene started many times
    // over, as the solver's games start theirs, is read once.
    static LoadResult loadJson(const nlohmann::json& root, const std::string& file, const Registry& registry);
    // Builds a copy of a template subtree at `world`, active, under no parent. The template
    // was checked with its scene, so `faults` stays empty unless something changed since.
    static SceneObject* instantiate(Scene& scene, const Template& t, const std::string& suffix,
                                    const Registry& registry, std::vector<Fault>& faults);
    // Every sprite name used by the scene's images (for preparing textures while loading).
    static std::vector<std::string> sprites(const Scene& scene);

private:
    // Active in hierarchy from `root` down, once every parent is linked.
    static void settle(SceneObject* root);
    static void linkParents(Scene& scene, const std::vector<std::pair<SceneObject*, const nlohmann::json*>>& made,
                            Resolver& faults, std::function<void(const std::string&)> at);
};

}  // namespace engine
