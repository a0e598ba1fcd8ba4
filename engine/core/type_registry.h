#pragma once
// The registry of component and data types: full names ("Game.Battle"), serialised fields and
// methods callable by name. One registry serves scene loading, template copies, listeners bound in
// scene data and delayed calls by name.
//
// A component declares itself with ENGINE_COMPONENT inside its class, and its layer registers it
// with one line in that layer's registration function (engine/engine_types.cpp,
// platform/platform_types.cpp, framework/framework_types.cpp, game/game_types.cpp):
//
//     class Box : public engine::Component {
//         ENGINE_COMPONENT(Box, "Game.Box", engine::Component)
//     public:
//         static void Reflect(engine::TypeBuilder<Box>& t) {
//             t.Field("moveSpeed", &Box::moveSpeed);
//             t.Method("Moving", &Box::Moving);
//         }
//     };
//     engine::RegisterType<Box>();   // in Game::RegisterGameTypes()
//
// A scene that names a type nobody registered builds without that component and logs it.
// Fields and methods of the named base (the nearest registered ancestor) are inherited.

#include "engine/core/serial.h"
#include "engine/core/value.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

struct FieldInfo {
    std::string name;
    std::function<void(void* object, const Json& value, ReadContext& context)> read;
    std::function<Json(const void* object, WriteContext& context)> write;
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    std::function<void(Component& target, std::span<const Value> args)> call;
};

struct TypeInfo {
    std::string fullName;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    // Creates a new instance; empty for abstract types.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    // Looks in this type, then its bases.
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view fullName);
    static const TypeInfo* Find(std::type_index type);
    template <class T> static const TypeInfo& Of();

    using Builder = std::function<void(TypeInfo&)>;
    // The same C++ type under the same name again is harmless (true, nothing changes); a name or a
    // C++ type registered a second time with another partner is refused with an error line: false.
    static bool Register(std::string fullName, std::type_index type, Builder build);
};

// Converts a member function's parameter from a Value, when the value holds something usable.
template <class P> std::optional<std::decay_t<P>> FromValue(const Value& value);

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F> TypeBuilder& Field(std::string name, F T::*member) {
        info_.fields.push_back(
            FieldInfo{.name = std::move(name),
                      .read =
                          [member](void* object, const Json& value, ReadContext& context) {
                              Serial<F>::Read(value, static_cast<T*>(object)->*member, context);
                          },
                      .write =
                          [member](const void* object, WriteContext& context) {
                              return Serial<F>::Write(static_cast<const T*>(object)->*member, context);
                          }});
        return *this;
    }

    template <class... P> TypeBuilder& Method(std::string name, void (T::*method)(P...)) {
        info_.methods.push_back(MethodInfo{.name = std::move(name),
                                           .arity = static_cast<int>(sizeof...(P)),
                                           .call = [method](Component& target, std::span<const Value> args) {
                                               Call(static_cast<T&>(target), method, args,
                                                    std::index_sequence_for<P...>{});
                                           }});
        return *this;
    }

private:
    template <class... P, std::size_t... I>
    static void Call(T& target, void (T::*method)(P...), std::span<const Value> args,
                     std::index_sequence<I...>) {
        if (args.size() < sizeof...(P)) {
            throw std::invalid_argument("method called with too few arguments");
        }
        [[maybe_unused]] auto converted = std::make_tuple(FromValue<P>(args[I])...);
        if (!(std::get<I>(converted).has_value() && ...)) {
            throw std::invalid_argument("method called with an argument of the wrong kind");
        }
        (target.*method)(*std::get<I>(converted)...);
    }

    TypeInfo& info_;
};

template <class P> std::optional<std::decay_t<P>> FromValue(const Value& value) {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* v = std::get_if<bool>(&value)) {
            return *v;
        }
    } else if constexpr (std::is_enum_v<D>) {
        if (auto* v = std::get_if<int>(&value)) {
            return static_cast<D>(*v);
        }
    } else if constexpr (std::is_integral_v<D>) {
        if (auto* v = std::get_if<int>(&value)) {
            return static_cast<D>(*v);
        }
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* v = std::get_if<float>(&value)) {
            return static_cast<D>(*v);
        }
        if (auto* v = std::get_if<int>(&value)) {
            return static_cast<D>(*v);
        }
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* v = std::get_if<std::string>(&value)) {
            return *v;
        }
    } else if constexpr (std::is_pointer_v<D>) {
        if (auto* v = std::get_if<Ref<Object>>(&value)) {
            // An object destroyed since is never passed on: Get throws DeadReferenceError, and the
            // guard around the call logs it.
            return v->Empty() ? D{nullptr} : dynamic_cast<D>(&v->Get());
        }
    }
    return std::nullopt;
}

template <class T>
concept RegisteredType = requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};

template <class T> const TypeInfo& TypeRegistry::Of() {
    const TypeInfo* info = Find(std::type_index(typeid(T)));
    if (info == nullptr) {
        throw std::logic_error("type not registered: " + std::string(T::kTypeName));
    }
    return *info;
}

template <class T> bool RegisterType() {
    using Base = typename T::RegisteredBase;
    // A class that derives from a registered one without its own ENGINE_COMPONENT would take its
    // base's name and base; and a declared base that is not a base would make type tests lie.
    static_assert(std::is_same_v<typename T::KindSelf, T>,
                  "declare the type with ENGINE_COMPONENT in its class");
    static_assert(std::is_base_of_v<Base, T>, "the declared base of ENGINE_COMPONENT must be a base class");
    static_assert(std::is_base_of_v<Component, T>, "registered types are components");
    return TypeRegistry::Register(std::string(T::kTypeName), typeid(T), [](TypeInfo& info) {
        if constexpr (RegisteredType<Base> && !std::is_same_v<Base, T>) {
            info.base = &TypeRegistry::Of<Base>();
        }
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) {
            TypeBuilder<T> builder(info);
            T::Reflect(builder);
        }
    });
}

} // namespace engine

// Declares a registered type inside its class. `BaseType` is the nearest registered ancestor.
#define ENGINE_COMPONENT(Type, FullName, BaseType)                                                           \
public:                                                                                                      \
    static constexpr std::string_view kTypeName = FullName;                                                  \
    using RegisteredBase = BaseType;                                                                         \
    using KindSelf = Type;                                                                                   \
    const ::engine::TypeInfo& GetType() const override {                                                     \
        return ::engine::TypeRegistry::Of<Type>();                                                           \
    }                                                                                                        \
    static const void* KindTag() {                                                                           \
        static const char tag = 0;                                                                           \
        return &tag;                                                                                         \
    }                                                                                                        \
    bool IsKindOf(const void* tag) const override {                                                          \
        return tag == KindTag() || BaseType::IsKindOf(tag);                                                  \
    }                                                                                                        \
                                                                                                             \
private:
