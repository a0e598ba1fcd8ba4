#pragma once
// Checks the shape of scene and template data (see scene_data.h) before anything is built from it,
// so that a member of the wrong type refuses the whole scene or template with a message that names
// the member, instead of building half of it or ending the game. The content builder runs the same
// checks, so such a file never reaches a bundle.

#include <nlohmann/json.hpp>

#include <string>

namespace engine::SceneData {

// Deeper object trees are refused: nothing the game shows nests so deep, and building them would
// recurse without bound.
inline constexpr int kDeepestNesting = 64;

// What is wrong with an object tree, e.g. `children[2] "Title": "active" must be true or false`;
// empty when it may be built.
template <class JsonType> std::string CheckObjectData(const JsonType& object);
// The same for a scene file ({"objects": [...]}).
template <class JsonType> std::string CheckSceneData(const JsonType& scene);

extern template std::string CheckObjectData(const nlohmann::json&);
extern template std::string CheckObjectData(const nlohmann::ordered_json&);
extern template std::string CheckSceneData(const nlohmann::json&);
extern template std::string CheckSceneData(const nlohmann::ordered_json&);

} // namespace engine::SceneData
