#pragma once
// Scene files: JSON in assets/scenes/, reusable objects in assets/prefabs/. A file is checked
// whole before anything is created; every error names the file, the JSON path and what was
// expected, and a scene with errors creates nothing.
//
//   { "objects": [ {
//       "name": "Tractor", "tag": "Player", "active": true,
//       "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "components": [ { "type": "Blinker", "enabled": true,
//                         "fields": { "period": 2, "light": { "object": "Tractor/Lamp" } } } ],
//       "children": [ { "name": "Lamp" } ] },
//     { "prefab": "Plough", "name": "Plough", "position": [4, 0, 0],
//       "overrides": { "Blade": { "active": false, "fields": { "Spinner": { "speed": 3 } },
//                                 "components": [ { "type": "Glint" } ] } } },  // added
//     { "name": "Field", "grid": { "prefab": "Crop", "count": [100, 100], "spacing": [1, 1] } } ] }
//
// References: { "object": "Root/Child" } names an object by its path from the scene's roots (in
// a prefab file, from the prefab's root, "." being the root itself); add "component": "Type" to
// name a component on it (by default the field's own type). A call binding is
// { "target": "Path", "component": "Type", "method": "name", "arg": 3 }; without "component"
// it calls the first component of the target that has the method.
//
// Limits no real scene reaches: files above 64 MB are refused before they are parsed, objects
// nested more than 100 deep, prefabs more than kMaxPrefabDepth, more than kMaxObjects objects.
// The stages of a load live in scene/load/, one job each; buildFromText runs them in order.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class World;
class SceneObject;

class SceneLoader {
  public:
    explicit SceneLoader(World& world) : world_(world) {}

    struct Built {
        std::vector<SceneObject*> roots;  // detached objects, attached by the World
    };

    // Reads and checks the named scene, then builds its objects (detached, no hooks run yet).
    std::optional<Built> build(std::string_view sceneName);
    // The same, from scene text; label names it in errors.
    std::optional<Built> buildFromText(std::string_view text, std::string_view label);

    const std::vector<std::string>& errors() const { return errors_; }
    // The files the last build read, as paths within the asset root: the scene's, then every
    // prefab's (also when the build was refused, as far as it got).
    const std::vector<std::string>& files() const { return files_; }

    // The build list (assets/scenes/build.json: { "scenes": [names in build order] }).
    static std::vector<std::string> readBuildList(const std::filesystem::path& assetRoot);
    // A scene or prefab name that stays inside its folder: letters, digits, _ - space and
    // dots, with '/' between folder names; no empty, "." or ".." parts.
    static bool isSafeName(std::string_view name);

    static constexpr size_t kMaxErrors = 50;
    static constexpr size_t kMaxObjects = 2'000'000;
    static constexpr int kMaxPrefabDepth = 16;

  private:
    World& world_;
    std::vector<std::string> errors_;
    std::vector<std::string> files_;
};

}  // namespace fw
