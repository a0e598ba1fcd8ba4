#pragma once
// Checks the shape of scene and template data (see scene_data.h) before anything is built from it,
// so that a member of the wrong type refuses the whole scene or template with a message that names
// the member, instead of building half of it or ending the game. The content builder runs the same
// checks, so such a file never reaches a bundle.

#include "engine/core/result.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine::SceneData {

// Deeper object trees are refused: nothing the game shows nests so deep, and building them would
// recurse without bound.
inline constexpr int kDeepestNesting = 64;

// Success when an object tree may be built; otherwise what is wrong with it, e.g.
// `children[2] "Title": "active" must be true or false`.
template <class JsonType> Result<void> CheckObjectData(const JsonType& object);
// The same for a scene file ({"objects": [...]}).
template <class JsonType> Result<void> CheckSceneData(const JsonType& scene);

extern template Result<void> CheckObjectData(const nlohmann::json&);
extern template Result<void> CheckObjectData(const nlohmann::ordered_json&);
extern template Result<void> CheckSceneData(const nlohmann::json&);
extern template Result<void> CheckSceneData(const nlohmann::ordered_json&);

} // namespace engine::SceneData
