#include "engine/core/scene_data_check.h"

#include <span>
#include <string_view>

namespace engine::SceneData {
namespace {

enum class Kind { Integer, String, Boolean, Object, Array, StringOrInteger };

template <class JsonType> bool Holds(const JsonType& value, Kind kind) {
    switch (kind) {
    case Kind::Integer:
        return value.is_number_integer();
    case Kind::String:
        return value.is_string();
    case Kind::Boolean:
        return value.is_boolean();
    case Kind::Object:
        return value.is_object();
    case Kind::Array:
        return value.is_array();
    case Kind::StringOrInteger:
        return value.is_string() || value.is_number_integer();
    }
    return false;
}

const char* Expected(Kind kind) {
    switch (kind) {
    case Kind::Integer:
        return "a whole number";
    case Kind::String:
        return "a string";
    case Kind::Boolean:
        return "true or false";
    case Kind::Object:
        return "an object";
    case Kind::Array:
        return "an array";
    case Kind::StringOrInteger:
        return "a string or a whole number";
    }
    return "";
}

struct Member {
    std::string_view name;
    Kind kind;
};

constexpr Member kObjectMembers[] = {
    {"id", Kind::Integer},       {"name", Kind::String},
    {"tag", Kind::String},       {"layer", Kind::StringOrInteger},
    {"active", Kind::Boolean},   {"rect", Kind::Boolean},
    {"transform", Kind::Object}, {"components", Kind::Array},
    {"children", Kind::Array},
};
constexpr Member kComponentMembers[] = {
    {"type", Kind::String}, {"id", Kind::Integer}, {"enabled", Kind::Boolean}, {"fields", Kind::Object}};

// `where` is the path to the value ("objects[3].children[0]") followed by its name when it has one.
template <class JsonType>
Result<void> CheckMembers(const JsonType& data, std::span<const Member> members, const std::string& where) {
    if (!data.is_object()) {
        return Fail(where + " must be an object");
    }
    for (const Member& member : members) {
        auto found = data.find(std::string(member.name));
        if (found != data.end() && !Holds(*found, member.kind)) {
            return Fail(where + ": \"" + std::string(member.name) + "\" must be " + Expected(member.kind));
        }
    }
    return {};
}

// "children[2] \"Title\"": the path to an object, and its name when it has one.
template <class JsonType> std::string Described(const JsonType& object, const std::string& path) {
    std::string where = path.empty() ? "object" : path;
    auto name = object.is_object() ? object.find("name") : object.end();
    if (object.is_object() && name != object.end() && name->is_string()) {
        where += " \"" + name->template get<std::string>() + "\"";
    }
    return where;
}

template <class JsonType> Result<void> CheckTree(const JsonType& object, const std::string& path, int depth) {
    const std::string where = Described(object, path);
    if (depth > kDeepestNesting) {
        return Fail(where + ": nested deeper than " + std::to_string(kDeepestNesting) + " levels");
    }
    if (Result<void> checked = CheckMembers(object, kObjectMembers, where); !checked) {
        return checked;
    }
    const std::string prefix = path.empty() ? "" : path + ".";
    if (auto components = object.find("components"); components != object.end()) {
        std::size_t i = 0;
        for (const JsonType& component : *components) {
            const std::string at = where + ": components[" + std::to_string(i++) + "]";
            if (Result<void> checked = CheckMembers(component, kComponentMembers, at); !checked) {
                return checked;
            }
        }
    }
    if (auto children = object.find("children"); children != object.end()) {
        std::size_t i = 0;
        for (const JsonType& child : *children) {
            const std::string at = prefix + "children[" + std::to_string(i++) + "]";
            if (Result<void> checked = CheckTree(child, at, depth + 1); !checked) {
                return checked;
            }
        }
    }
    return {};
}

} // namespace

template <class JsonType> Result<void> CheckObjectData(const JsonType& object) {
    return CheckTree(object, "", 0);
}

template <class JsonType> Result<void> CheckSceneData(const JsonType& scene) {
    auto objects = scene.is_object() ? scene.find("objects") : scene.end();
    if (objects == scene.end() || !objects->is_array()) {
        return Fail("a scene must be {\"objects\": [...]}");
    }
    std::size_t i = 0;
    for (const JsonType& object : *objects) {
        if (Result<void> checked = CheckTree(object, "objects[" + std::to_string(i++) + "]", 0); !checked) {
            return checked;
        }
    }
    return {};
}

template Result<void> CheckObjectData(const nlohmann::json&);
template Result<void> CheckObjectData(const nlohmann::ordered_json&);
template Result<void> CheckSceneData(const nlohmann::json&);
template Result<void> CheckSceneData(const nlohmann::ordered_json&);

} // namespace engine::SceneData
