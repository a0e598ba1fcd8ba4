#pragma once
// Scenes and templates as data. A scene file is {"objects": [object, ...]}; a template is one
// object. An object is
//
//   {"id": 7, "name": "Canvas", "tag": "_UICanvas", "layer": "UI", "active": true, "rect": true,
//    "transform": {"anchorMin": [0, 0], ...},
//    "components": [{"type": "engine.Canvas", "id": 8, "enabled": true, "fields": {...}}],
//    "children": [object, ...]}
//
// Everything but "name" is optional. A field value {"ref": 8} refers to the object or component
// with that id in the same data (a component type where an object is referenced takes the object's
// first component of that type). Asset fields name the asset. Every object of the data exists and
// has its fields set before the first Awake runs.

#include "engine/core/asset.h"
#include "engine/core/game_object.h"
#include "engine/core/serial.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A template: one object tree, copied into the scene by Instantiate.
class Template : public Asset {
public:
    Template(std::string name, Json data) : Asset(std::move(name)), data_(std::move(data)) {}
    const Json& Data() const { return data_; }

private:
    Json data_;
};

namespace SceneData {

// Resolves asset names in scene and template data; set by the asset system.
using AssetResolver = std::function<std::shared_ptr<Asset>(std::type_index type, const std::string& name)>;
void SetAssetResolver(AssetResolver resolver);
const AssetResolver& CurrentAssetResolver();

// Builds the objects of a scene file at the root of the current scene; false if the data is not a
// scene (logged).
bool BuildScene(const Json& scene, const std::string& sceneName);

// Builds one object tree under `parent` (root when null), with awake and enable calls for an
// active result. `origin` names the data in log lines. Returns null on data that is no object.
GameObject* BuildObject(const Json& object, Transform* parent, const std::string& origin);
GameObject* BuildCopy(const Json& object, Transform* parent, const std::string& origin,
                      const std::vector<Object*>* externals, const std::string& sourceName);

// The data of a live object tree, references inside it as ids; references outside it are kept in
// `externals` and written as {"external": index}.
Json Capture(const GameObject& root, std::vector<Object*>* externals = nullptr);

// A scene source reading <folder>/<name>.json: a regular file of at most this size.
inline constexpr std::size_t kLargestSceneFileBytes = 16 << 20;
std::function<std::optional<Json>(const std::string&)> FolderSource(std::string folder);

} // namespace SceneData

// Copies a template (named "<name>(Clone)") under `parent`, keeping the template's local placement.
GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
// Copies a live object tree the same way; references to objects outside the tree stay as they are.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

} // namespace engine
