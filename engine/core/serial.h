#pragma once
// How field values are read from and written to scene data (JSON). Serial<T> is specialised for
// numbers, strings, enums, vectors, engine math types, object references, asset references,
// events and plain structs that declare `static void Reflect(engine::StructBuilder<S>&)`.

#include "engine/core/asset.h"
#include "engine/core/json_number.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Scene data keeps members in the order they were written.
using Json = nlohmann::ordered_json;

// The callbacks may be left empty; the readers test each one before calling it.
struct ReadContext {
    // An object or component that the data refers to ({"ref": id}).
    std::function<Object*(const Json& reference)> resolveObject;
    // The first component of a game object that satisfies `wanted` (a reference to a game object
    // where a component is expected).
    std::function<Object*(Object* gameObject, const std::function<bool(Object*)>& wanted)> findComponent;
    // `type` is the asset type the field was declared with, so a resolver can tell apart assets of
    // different types that share a name.
    std::function<std::shared_ptr<Asset>(std::type_index type, const std::string& name)> resolveAsset;
};

struct WriteContext {
    // Returns the JSON to store for the object. Serial<Ref<T>> writes null itself and does not
    // call this for an empty reference.
    std::function<Json(const Object* object)> referenceTo;
};

// Has no definition, so a field of an unsupported type fails to compile. Enable is the slot in
// which specialisations put their enable_if condition.
template <class T, class Enable = void> struct Serial;

template <class T>
struct EnumNames; // specialise with `static std::span<const std::pair<T, std::string_view>> Get()`

// Declares the names of an enumeration's values, used in scene data.
#define ENGINE_ENUM_NAMES(Enum, ...)                                                                         \
    template <> struct engine::EnumNames<Enum> {                                                             \
        static std::span<const std::pair<Enum, std::string_view>> Get() {                                    \
            static const std::pair<Enum, std::string_view> names[] = {__VA_ARGS__};                          \
            return names;                                                                                    \
        }                                                                                                    \
    };

// False for an enumeration without a name table, because the primary EnumNames is incomplete. The
// table must be declared before the first use of Serial for that type.
template <class T>
concept HasEnumNames = requires {
    EnumNames<T>::Get();
};

template <class T>
struct Serial<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>>> {
    static void Read(const Json& json, T& out, ReadContext&) {
        if constexpr (std::is_arithmetic_v<T>) {
            out = ReadJsonNumber<T>(json);
        } else {
            out = json.get<T>();
        }
    }
    static Json Write(const T& value, WriteContext&) { return value; }
};

// Returns an empty view when the type has no table or the value is not in it. If a value is listed
// under two names, the first is written, while EnumFromName accepts both.
template <class T> std::string_view EnumName(T value) {
    if constexpr (HasEnumNames<T>) {
        for (const auto& [v, name] : EnumNames<T>::Get()) {
            if (v == value) {
                return name;
            }
        }
    }
    return {};
}

// The match is exact, including case.
template <class T> std::optional<T> EnumFromName(std::string_view name) {
    if constexpr (HasEnumNames<T>) {
        for (const auto& [v, n] : EnumNames<T>::Get()) {
            if (n == name) {
                return v;
            }
        }
    }
    return std::nullopt;
}

template <class T> struct Serial<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const Json& json, T& out, ReadContext&) {
        if (json.is_string()) {
            auto value = EnumFromName<T>(json.get<std::string>());
            if (!value) {
                throw std::invalid_argument("unknown enumeration value \"" + json.get<std::string>() + "\"");
            }
            out = *value;
            return;
        }
        out = static_cast<T>(ReadJsonNumber<int>(json));
    }
    static Json Write(const T& value, WriteContext&) {
        std::string_view name = EnumName(value);
        if (!name.empty()) {
            return std::string(name);
        }
        return static_cast<int>(value);
    }
};

template <> struct Serial<Vec2> {
    static void Read(const Json& json, Vec2& out, ReadContext&);
    static Json Write(const Vec2& value, WriteContext&);
};
template <> struct Serial<Vec3> {
    static void Read(const Json& json, Vec3& out, ReadContext&);
    static Json Write(const Vec3& value, WriteContext&);
};
template <> struct Serial<Color> {
    // [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static void Read(const Json& json, Color& out, ReadContext&);
    static Json Write(const Color& value, WriteContext&);
};
template <> struct Serial<Rect> {
    static void Read(const Json& json, Rect& out, ReadContext&);
    static Json Write(const Rect& value, WriteContext&);
};

// Read replaces the old contents and does not append. If an item throws, the items read before it
// remain in `out`. Null has size 0 and gives an empty vector.
template <class T> struct Serial<std::vector<T>> {
    static void Read(const Json& json, std::vector<T>& out, ReadContext& context) {
        out.clear();
        out.reserve(json.size());
        for (const Json& item : json) {
            // Starts from a default value for each item, so struct members missing from the data
            // do not carry over from the item before.
            T value{};
            Serial<T>::Read(item, value, context);
            out.push_back(std::move(value));
        }
    }
    static Json Write(const std::vector<T>& values, WriteContext& context) {
        Json array = Json::array();
        for (const T& value : values) {
            array.push_back(Serial<T>::Write(value, context));
        }
        return array;
    }
};

template <class T, std::size_t N> struct Serial<std::array<T, N>> {
    static void Read(const Json& json, std::array<T, N>& out, ReadContext& context) {
        // Stops at the shorter of the two. With N = 3, the data [5, 6] sets the first two elements
        // and leaves the third as it was; further items in the data are ignored.
        for (std::size_t i = 0; i < N && i < json.size(); ++i) {
            Serial<T>::Read(json[i], out[i], context);
        }
    }
    static Json Write(const std::array<T, N>& values, WriteContext& context) {
        Json array = Json::array();
        for (const T& value : values) {
            array.push_back(Serial<T>::Write(value, context));
        }
        return array;
    }
};

// References to engine objects: {"ref": id} inside the same data, null for none.
template <class T> struct Serial<Ref<T>> {
    static void Read(const Json& json, Ref<T>& out, ReadContext& context) {
        // Null is handled here because the scene builder's resolver throws for anything that is
        // not a reference object.
        if (json.is_null()) {
            out.Reset();
            return;
        }
        Object* object = context.resolveObject ? context.resolveObject(json) : nullptr;
        T* typed = dynamic_cast<T*>(object);
        // The data may name a game object where a component is wanted, so a failed cast is
        // followed by a search among that object's components.
        if (object != nullptr && typed == nullptr && context.findComponent) {
            typed = dynamic_cast<T*>(
                context.findComponent(object, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }));
        }
        // Only an object that was found but does not fit is an error. A null from the resolver
        // becomes an empty reference.
        if (object != nullptr && typed == nullptr) {
            throw std::invalid_argument("reference to an object of another type");
        }
        out = Ref<T>(typed);
    }
    static Json Write(const Ref<T>& value, WriteContext& context) {
        T* object = value.Lock();
        if (object == nullptr || !context.referenceTo) {
            return nullptr;
        }
        return context.referenceTo(object);
    }
};

// References to assets: their name.
template <class T> struct Serial<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const Json& json, std::shared_ptr<T>& out, ReadContext& context) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        // Accepts both "name" and {"asset": "name"}; Write uses the plain name.
        const std::string name =
            json.is_object() ? json.at("asset").get<std::string>() : json.get<std::string>();
        std::shared_ptr<Asset> asset = context.resolveAsset ? context.resolveAsset(typeid(T), name) : nullptr;
        // An asset of another type fails this cast and is reported as not found too. The field has
        // been emptied by then.
        out = std::dynamic_pointer_cast<T>(asset);
        if (!out) {
            throw std::invalid_argument("asset not found: \"" + name + "\"");
        }
    }
    static Json Write(const std::shared_ptr<T>& value, WriteContext&) {
        if (!value) {
            return nullptr;
        }
        return value->Name();
    }
};

// Plain data structs with a field list.
template <class S> class StructBuilder {
public:
    // The list is borrowed and must outlive the builder.
    explicit StructBuilder(
        std::vector<std::pair<std::string, std::pair<std::function<void(S&, const Json&, ReadContext&)>,
                                                     std::function<Json(const S&, WriteContext&)>>>>& fields)
        : fields_(fields) {}

    // Deduces F from the member pointer, which selects the Serial to use, and stores the two
    // accessors under the name. Returns the builder so calls can be chained, as in b.Field("x",
    // &S::x).Field("y", &S::y).
    template <class F> StructBuilder& Field(std::string name, F S::*member) {
        fields_.push_back(
            {std::move(name),
             {[member](S& s, const Json& json, ReadContext& context) {
                  Serial<F>::Read(json, s.*member, context);
              },
              [member](const S& s, WriteContext& context) { return Serial<F>::Write(s.*member, context); }}});
        return *this;
    }

private:
    std::vector<std::pair<std::string, std::pair<std::function<void(S&, const Json&, ReadContext&)>,
                                                 std::function<Json(const S&, WriteContext&)>>>>& fields_;
};

// Satisfied when S::Reflect can be called with a builder for S; this is what selects the struct
// specialisation below.
template <class S>
concept ReflectedStruct = requires(StructBuilder<S>& b) {
    S::Reflect(b);
};

template <class S> struct Serial<S, std::enable_if_t<ReflectedStruct<S>>> {
    using Fields =
        std::vector<std::pair<std::string, std::pair<std::function<void(S&, const Json&, ReadContext&)>,
                                                     std::function<Json(const S&, WriteContext&)>>>>;
    static const Fields& Get() {
        // Reflect runs once per type, on first use, and later reads and writes share the list.
        static const Fields fields = [] {
            Fields list;
            StructBuilder<S> builder(list);
            S::Reflect(builder);
            return list;
        }();
        return fields;
    }
    // Members missing from the data keep their default values.
    static void Read(const Json& json, S& out, ReadContext& context) {
        // The field list drives the loop, so unknown keys in the data are skipped without a
        // message. Data that is not an object matches no name and leaves `out` as it was.
        for (const auto& [name, access] : Get()) {
            auto it = json.find(name);
            if (it != json.end()) {
                access.first(out, *it, context);
            }
        }
    }
    static Json Write(const S& value, WriteContext& context) {
        Json object = Json::object();
        for (const auto& [name, access] : Get()) {
            // Members are stored in the order Reflect declared them, which the ordered JSON type
            // keeps.
            object[name] = access.second(value, context);
        }
        return object;
    }
};

} // namespace engine
