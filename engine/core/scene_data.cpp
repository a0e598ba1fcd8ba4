#include "engine/core/scene_data.h"

#include "engine/core/file_read.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_data_check.h"
#include "engine/core/world.h"

#include <unordered_map>

namespace engine::SceneData {
namespace {

// A local static is created on first use, so a resolver can be set even while other static objects
// are still being initialised.
AssetResolver& Resolver() {
    static AssetResolver resolver;
    return resolver;
}

} // namespace
} // namespace engine::SceneData

namespace engine {

// One build of data into objects: pass one creates every object and component, pass two sets
// fields once every reference target exists, then the trees are activated.
class SceneBuilder {
public:
    // The list of externals is borrowed and must outlive the builder. It is null for data that was
    // not captured from a live tree.
    SceneBuilder(std::string origin, const std::vector<Object*>* externals)
        : origin_(std::move(origin)), externals_(externals) {}

    GameObject* Create(const Json& data, Transform* parent, const std::string* nameOverride = nullptr) {
        if (!data.is_object()) {
            Log::Error(origin_ + ": an object must be a JSON object");
            return nullptr;
        }
        const std::string name = nameOverride ? *nameOverride : data.value("name", std::string("GameObject"));
        const bool rect = data.value("rect", false);
        GameObject& object =
            World::Get().CreateObject(name, rect ? GameObject::Kind::Rect : GameObject::Kind::Plain);
        object.constructing_ = true;
        created_.push_back({&object, &data});
        Remember(data, object);
        object.activeSelf_ = data.value("active", true);
        World::Get().HierarchyChanged();
        if (auto tag = data.find("tag"); tag != data.end() && tag->is_string()) {
            object.SetTag(tag->get<std::string>());
        }
        if (auto layer = data.find("layer"); layer != data.end()) {
            if (layer->is_string()) {
                int number = Layers::Define(layer->get<std::string>());
                object.SetLayer(number < 0 ? 0 : number);
            } else if (layer->is_number_integer()) {
                if (const std::optional<int> number = JsonNumberAs<int>(*layer)) {
                    object.SetLayer(*number);
                } else {
                    Log::Error(origin_ + ": the layer " + layer->dump() + " of '" + object.Name() +
                               "' is out of range");
                }
            }
        }
        if (parent != nullptr) {
            World::Get().MoveRoot(object, std::nullopt);
            object.transform().parent_ = parent;
            parent->children_.push_back(&object.transform());
            World::Get().HierarchyChanged();
        }
        if (auto components = data.find("components"); components != data.end() && components->is_array()) {
            for (const Json& componentData : *components) {
                CreateComponent(object, componentData);
            }
        }
        if (auto children = data.find("children"); children != data.end() && children->is_array()) {
            for (const Json& child : *children) {
                Create(child, &object.transform());
            }
        }
        return &object;
    }

    // Runs after the whole tree has been created, so a field may refer to an object that comes
    // later in the data. Transform blocks are read first. A Transform listed under "components" is
    // read in the second loop, so where both set the same field, the component entry's value
    // stays.
    void ReadFields() {
        ReadContext context = Context();
        for (auto [object, data] : created_) {
            if (auto transform = data->find("transform"); transform != data->end()) {
                ReadInto(object->transform(), *transform, context);
            }
        }
        for (auto [component, data] : components_) {
            if (auto fields = data->find("fields"); fields != data->end()) {
                ReadInto(*component, *fields, context);
            }
        }
    }

    // Clears the mark on all created objects before activating the first, because activation can
    // reach any of them. A null root skips activation, which BuildScene uses to start its many
    // roots itself. A root that is inactive, or sits under an inactive parent, is not activated
    // here.
    void Finish(GameObject* root) {
        for (auto [object, data] : created_) {
            object->constructing_ = false;
        }
        if (root != nullptr && root->activeInHierarchy()) {
            World::Get().ActivateTree(*root);
        }
    }

private:
    void Remember(const Json& data, Object& object) {
        if (auto id = data.find("id"); id != data.end() && id->is_number_integer()) {
            if (const std::optional<std::int64_t> number = JsonNumberAs<std::int64_t>(*id)) {
                ids_[*number] = &object;
            } else {
                Log::Error(origin_ + ": the id " + id->dump() + " is out of range");
            }
        }
    }

    void CreateComponent(GameObject& object, const Json& data) {
        const std::string typeName = data.is_object() ? data.value("type", std::string()) : std::string();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (type == nullptr || !type->create) {
            Log::Error(origin_ + ": unknown component type '" + typeName + "' on '" + object.Name() + "'");
            return;
        }
        Component* component = nullptr;
        if (type->IsA(TypeRegistry::Of<Transform>())) {
            component = &object.transform(); // the transform's data goes with it
        } else {
            component = &object.AddComponent(*type);
            component->enabled_ = data.value("enabled", true);
            World::Get().HierarchyChanged();
        }
        Remember(data, *component);
        components_.push_back({component, &data});
    }

    void ReadInto(Component& component, const Json& fields, ReadContext& context) {
        if (!fields.is_object()) {
            Log::Error(origin_ + ": the fields of " + component.GetType().fullName + " must be an object");
            return;
        }
        const TypeInfo& type = component.GetType();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const FieldInfo* field = type.FindField(it.key());
            if (field == nullptr) {
                Log::Warning(origin_ + ": " + type.fullName + " has no field '" + it.key() + "'");
                continue;
            }
            // Each field is caught on its own, so one bad value is logged and the remaining fields
            // are still read. The Serial readers and the JSON library both report errors with
            // types derived from std::exception.
            try {
                field->read(&component, it.value(), context);
            } catch (const std::exception& error) {
                Log::Error(origin_ + ": field '" + it.key() + "' of " + type.fullName + " on '" +
                           component.gameObject().Name() + "': " + error.what());
            }
        }
    }

    ReadContext Context() {
        ReadContext context;
        context.resolveObject = [this](const Json& reference) -> Object* {
            if (reference.is_object()) {
                if (auto ref = reference.find("ref"); ref != reference.end()) {
                    auto found = ids_.find(ReadJsonNumber<std::int64_t>(*ref));
                    if (found == ids_.end()) {
                        throw std::invalid_argument("no object with id " + ref->dump());
                    }
                    return found->second;
                }
                if (auto external = reference.find("external"); external != reference.end() && externals_) {
                    const auto index = external->get<std::size_t>();
                    return index < externals_->size() ? (*externals_)[index] : nullptr;
                }
            }
            throw std::invalid_argument("a reference must be {\"ref\": id} or null");
        };
        context.findComponent = [](Object* object, const std::function<bool(Object*)>& wanted) -> Object* {
            GameObject* gameObject = dynamic_cast<GameObject*>(object);
            if (auto* component = dynamic_cast<Component*>(object)) {
                gameObject = &component->gameObject();
            }
            if (gameObject == nullptr) {
                return nullptr;
            }
            for (const auto& component : gameObject->components()) {
                if (component->IsAlive() && wanted(component.get())) {
                    return component.get();
                }
            }
            return nullptr;
        };
        context.resolveAsset = SceneData::CurrentAssetResolver();
        return context;
    }

    std::string origin_;
    const std::vector<Object*>* externals_;
    std::unordered_map<std::int64_t, Object*> ids_;
    // In creation order; the JSON pointers belong to the caller's data.
    std::vector<std::pair<GameObject*, const Json*>> created_;
    std::vector<std::pair<Component*, const Json*>> components_;
};

} // namespace engine

namespace engine::SceneData {

// A copy is named "<name>(Clone)" from the start, so its Awake already sees that name.
GameObject* BuildCopy(const Json& data, Transform* parent, const std::string& origin,
                      const std::vector<Object*>* externals, const std::string& sourceName) {
    if (const Result<void> checked = CheckObjectData(data); !checked) {
        Log::Error(origin + ": " + checked.Error());
        return nullptr;
    }
    SceneBuilder builder(origin, externals);
    const std::string name = sourceName + "(Clone)";
    GameObject* root = builder.Create(data, parent, &name);
    builder.ReadFields();
    builder.Finish(root);
    return root;
}

namespace {

// Writes a live tree: objects and components get ids in the order they are met.
class Writer {
public:
    explicit Writer(std::vector<Object*>* externals) : externals_(externals) {}

    Json Write(const GameObject& root) {
        Number(root);
        WriteContext context;
        context.referenceTo = [this](const Object* object) -> Json {
            // A transform has no id of its own in the data: one inside the tree is named by its
            // object's id, which a reference of a transform type reads back as that transform.
            const auto* transform = dynamic_cast<const Transform*>(object);
            auto found = ids_.find(transform != nullptr ? &transform->gameObject() : object);
            if (found != ids_.end()) {
                return Json{{"ref", found->second}};
            }
            if (externals_ == nullptr) {
                return nullptr;
            }
            externals_->push_back(const_cast<Object*>(object));
            return Json{{"external", externals_->size() - 1}};
        };
        return WriteObject(root, context);
    }

private:
    // Numbers an object, then its components, then its live children. A root with two components
    // gets 1, 2 and 3, and its first child gets 4.
    void Number(const GameObject& object) {
        ids_[&object] = next_++;
        for (const auto& component : object.components()) {
            ids_[component.get()] = next_++;
        }
        for (Transform* child : object.transform().children()) {
            if (child->IsAlive()) {
                Number(child->gameObject());
            }
        }
    }

    static Json WriteFields(const Component& component, WriteContext& context) {
        Json fields = Json::object();
        for (const TypeInfo* type = &component.GetType(); type != nullptr; type = type->base) {
            for (const FieldInfo& field : type->fields) {
                // The walk goes from the most derived type to its bases, so when two types declare
                // the same field name the derived one is written.
                if (!fields.contains(field.name)) {
                    fields[field.name] = field.write(&component, context);
                }
            }
        }
        return fields;
    }

    Json WriteObject(const GameObject& object, WriteContext& context) {
        Json data = Json::object();
        // at() throws for an object without a number, so this walk must visit no object that
        // Number leaves out; both skip children that are not alive.
        data["id"] = ids_.at(&object);
        data["name"] = object.Name();
        data["tag"] = object.tag();
        data["layer"] = object.layer();
        data["active"] = object.activeSelf();
        data["rect"] = object.rectTransform() != nullptr;
        data["transform"] = WriteFields(object.transform(), context);
        Json components = Json::array();
        for (const auto& component : object.components()) {
            // The transform has already been written under its own key.
            if (component.get() == &object.transform() || !component->IsAlive()) {
                continue;
            }
            components.push_back({{"type", component->GetType().fullName},
                                  {"id", ids_.at(component.get())},
                                  {"enabled", component->enabled()},
                                  {"fields", WriteFields(*component, context)}});
        }
        data["components"] = std::move(components);
        Json children = Json::array();
        for (Transform* child : object.transform().children()) {
            if (child->IsAlive()) {
                children.push_back(WriteObject(child->gameObject(), context));
            }
        }
        data["children"] = std::move(children);
        return data;
    }

    std::vector<Object*>* externals_;
    std::unordered_map<const Object*, std::int64_t> ids_;
    std::int64_t next_ = 1;
};

} // namespace

// Applies to builds that start reading fields after this call.
void SetAssetResolver(AssetResolver resolver) {
    Resolver() = std::move(resolver);
}
const AssetResolver& CurrentAssetResolver() {
    return Resolver();
}

bool BuildScene(const Json& scene, const std::string& sceneName) {
    const std::string origin = "scene '" + sceneName + "'";
    if (const Result<void> checked = CheckSceneData(scene); !checked) {
        Log::Error(origin + ": " + checked.Error());
        return false;
    }
    const Json& objects = scene["objects"];
    // Ids are shared by all objects of the scene, so one builder makes them all.
    SceneBuilder builder(origin, nullptr);
    std::vector<GameObject*> roots;
    for (const Json& object : objects) {
        if (GameObject* root = builder.Create(object, nullptr)) {
            roots.push_back(root);
        }
    }
    builder.ReadFields();
    builder.Finish(nullptr);
    for (GameObject* root : roots) {
        if (root->IsAlive() && root->activeInHierarchy()) {
            World::Get().ActivateTree(*root);
        }
    }
    return true;
}

GameObject* BuildObject(const Json& object, Transform* parent, const std::string& origin) {
    if (const Result<void> checked = CheckObjectData(object); !checked) {
        Log::Error(origin + ": " + checked.Error());
        return nullptr;
    }
    SceneBuilder builder(origin, nullptr);
    GameObject* root = builder.Create(object, parent);
    builder.ReadFields();
    builder.Finish(root);
    return root;
}

Json Capture(const GameObject& root, std::vector<Object*>* externals) {
    return Writer(externals).Write(root);
}

std::function<std::optional<Json>(const std::string&)> FolderSource(std::string folder) {
    return [folder = std::move(folder)](const std::string& name) -> std::optional<Json> {
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name.find("..") != std::string::npos) {
            return std::nullopt;
        }
        const std::string path = folder + "/" + name + ".json";
        const FileText file = ReadFileText(path, kLargestSceneFileBytes);
        if (file.status == FileText::Status::Missing) {
            return std::nullopt;
        }
        if (file.status == FileText::Status::Unreadable) {
            Log::Error("scene '" + name + "': " + name + ".json cannot be read: " + file.error);
            return std::nullopt;
        }
        Json data = Json::parse(file.text, nullptr, false);
        if (data.is_discarded()) {
            Log::Error("scene '" + name + "': " + name + ".json is not valid JSON");
            return std::nullopt;
        }
        return data;
    };
}

} // namespace engine::SceneData

namespace engine {

GameObject& Instantiate(const Template& original, Transform* parent) {
    GameObject* copy = SceneData::BuildCopy(original.Data(), parent, "template '" + original.Name() + "'",
                                            nullptr, original.Name());
    // The function returns a reference, so template data that is not a JSON object still yields an
    // empty object with the clone name.
    if (copy == nullptr) {
        copy = &GameObject::Create(original.Name() + "(Clone)");
        if (parent != nullptr) {
            copy->transform().SetParent(parent, false);
        }
    }
    return *copy;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    std::vector<Object*> externals;
    // The data and the externals are locals that the builder points into; both live until the copy
    // is complete. Capture returns a JSON object, so BuildCopy does not return null for it.
    const Json data = SceneData::Capture(original, &externals);
    return *SceneData::BuildCopy(data, parent, "copy of '" + original.Name() + "'", &externals,
                                 original.Name());
}

} // namespace engine
