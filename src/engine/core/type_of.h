/*
 * Turns C++ types into registry descriptions through templates. TypeOf<T>() declares the base
 * before the type itself, then records what the compiler can tell about T; fields, methods and
 * routines are not filled in here. FieldTypeOf<T>() asks the matching FieldTypeTraits for a
 * description and adds the copy function, recursing for list elements and hook arguments. Both
 * cache their result in a function-local static, so later calls return the same object.
 */
#pragma once
// Compile-time side of the registry: TypeOf<T>() declares a type (name, base, callbacks it
// overrides) the first time it is asked for, FieldTypeOf<T>() describes a field's C++ type.
#include "engine/core/type_info.h"

#include <concepts>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

// Inside an object, component or asset class: its registry name and its base type.
#define VESK_TYPE(TypeName_, BaseName_)                                                     \
 public:                                                                                    \
  using Base [[maybe_unused]] = BaseName_;                                                                 \
  static constexpr const char* TypeName() { return #TypeName_; }                            \
  static const ::engine::TypeInfo& StaticType() { return ::engine::TypeOf<TypeName_>(); }  \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); }

// Inside a plain struct whose fields scenes write (a "record").
#define VESK_RECORD(TypeName_)                                                              \
 public:                                                                                    \
  using Base = void;                                                                        \
  using IsRecord = void;                                                                    \
  static constexpr const char* TypeName() { return #TypeName_; }                            \
  static const ::engine::TypeInfo& StaticType() { return ::engine::TypeOf<TypeName_>(); }

namespace engine {

class Component;
class GameObject;
class Asset;
template <typename T>
class Hook;

// Declared ahead because DeclareType calls it for the base, while its definition calls
// DeclareType.
template <typename T>
const TypeInfo& TypeOf();

namespace detail {

template <typename T>
std::uint32_t CallbacksOf() {
  if constexpr (std::is_base_of_v<Component, T>) {
    std::uint32_t bits = 0;
    using Plain = void (Component::*)();
    // An inherited member keeps the class that declared it in its pointer type, so &T::OnStart is
    // a Component pointer only if no class between Component and T overrides it. A type overriding
    // just OnUpdate gets 2, and its subclasses inherit that bit. The callbacks must be accessible
    // here and not overloaded.
    if constexpr (!std::is_same_v<decltype(&T::OnStart), Plain>) bits |= kCallsStart;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), Plain>) bits |= kCallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), Plain>) bits |= kCallsLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), Plain>) bits |= kCallsPhysicsStep;
    return bits;
  } else {
    return 0;
  }
}

template <typename T>
const TypeInfo& DeclareType() {
  const TypeInfo* base = nullptr;
  // Resolved before Declare, which copies the base's depth and chain. It also keeps the base's own
  // declaration from running while the registry mutex is held.
  if constexpr (!std::is_same_v<typename T::Base, void>) base = &TypeOf<typename T::Base>();
  TypeInfo& info = TypeRegistry::Instance().Declare(std::type_index(typeid(T)), T::TypeName(), base);
  if constexpr (requires { typename T::IsRecord; }) {
    info.isRecord = true;
  } else {
    info.isObject = true;
    info.isComponent = std::is_base_of_v<Component, T>;
    info.isAsset = std::is_base_of_v<Asset, T>;
    info.callbacks = CallbacksOf<T>();
    // Without a usable default constructor create stays empty, so callers must test it before
    // calling. GameObject is left out even if it could be constructed this way.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                  !std::is_same_v<T, GameObject>) {
      info.create = [] { return std::unique_ptr<Object>(new T()); };
    }
  }
  return info;
}

}  // namespace detail

// The static makes DeclareType run once per type, even when several threads ask at the same
// moment.
template <typename T>
const TypeInfo& TypeOf() {
  static const TypeInfo& info = detail::DeclareType<T>();
  return info;
}

// Only the first call for E decides the name; without one, the compiler's typeid name is used.
// FieldTypeOf<E>() calls this with no name, so a named call has to come earlier. The reference is
// mutable so that the caller can add the values.
template <typename E>
EnumInfo& EnumOf(std::string_view name = {}) {
  static EnumInfo& info = TypeRegistry::Instance().DeclareEnum(
      std::type_index(typeid(E)), name.empty() ? std::string_view(typeid(E).name()) : name);
  return info;
}

// ---- field types ---------------------------------------------------------------------------

template <typename T>
struct FieldTypeTraits;  // undefined: a field of an unsupported type does not compile

namespace detail {
template <typename T>
void CopyField(void* to, const void* from) {
  // Types with ClearBindings are copied binding by binding instead of assigned. Clearing first
  // makes the copy replace the old bindings rather than add to them.
  if constexpr (requires(T& h) { h.ClearBindings(); }) {
    auto& dst = *static_cast<T*>(to);
    dst.ClearBindings();
    for (const auto& b : static_cast<const T*>(from)->bindings()) dst.AddBinding(b);
  } else {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
  }
}
}  // namespace detail

// One description per type at a lasting address, which lets element and hookArg point to it. copy
// is set here for every kind, so the Make functions need not do it.
template <typename T>
const FieldType& FieldTypeOf() {
  static const FieldType type = [] {
    FieldType t = FieldTypeTraits<T>::Make();
    t.copy = &detail::CopyField<T>;
    return t;
  }();
  return type;
}

// For kinds that need nothing beyond the kind itself. The pairs below must agree with the casts in
// FieldInfo::SetValue and GetValue.
template <FieldKind K>
struct SimpleFieldType {
  static FieldType Make() { return FieldType{K}; }
};
template <> struct FieldTypeTraits<bool> : SimpleFieldType<FieldKind::Bool> {};
template <> struct FieldTypeTraits<int> : SimpleFieldType<FieldKind::Int> {};
template <> struct FieldTypeTraits<float> : SimpleFieldType<FieldKind::Float> {};
template <> struct FieldTypeTraits<double> : SimpleFieldType<FieldKind::Double> {};
template <> struct FieldTypeTraits<std::string> : SimpleFieldType<FieldKind::String> {};
template <> struct FieldTypeTraits<glm::vec2> : SimpleFieldType<FieldKind::Vector2> {};
template <> struct FieldTypeTraits<glm::vec3> : SimpleFieldType<FieldKind::Vector3> {};
template <> struct FieldTypeTraits<glm::vec4> : SimpleFieldType<FieldKind::Vector4> {};
template <> struct FieldTypeTraits<glm::quat> : SimpleFieldType<FieldKind::Quaternion> {};
template <> struct FieldTypeTraits<Color> : SimpleFieldType<FieldKind::Color> {};

template <typename E>
  requires std::is_enum_v<E>
struct FieldTypeTraits<E> {
  static FieldType Make() {
    FieldType t{FieldKind::Enum};
    t.enumInfo = &EnumOf<E>();
    // std::int64_t carries the number whatever the enum's underlying type; enumSet casts back
    // without checking for a listed value.
    t.enumGet = [](const void* f) { return static_cast<std::int64_t>(*static_cast<const E*>(f)); };
    t.enumSet = [](void* f, std::int64_t v) { *static_cast<E*>(f) = static_cast<E>(v); };
    return t;
  }
};

template <typename T>
struct FieldTypeTraits<Ref<T>> {
  static FieldType Make() {
    FieldType t{FieldKind::ObjectRef};
    // T must be a complete type for these base checks. Anything that is neither a component nor an
    // asset stays ObjectRef.
    if constexpr (std::is_base_of_v<Component, T>) t.kind = FieldKind::ComponentRef;
    else if constexpr (std::is_base_of_v<Asset, T>) t.kind = FieldKind::AssetRef;
    // Set for all three reference kinds, since SetValue dereferences it to check the object's
    // type.
    t.refType = &TypeOf<T>();
    return t;
  }
};

template <typename E>
struct FieldTypeTraits<std::vector<E>> {
  static FieldType Make() {
    FieldType t{FieldKind::List};
    // Nested lists recurse: std::vector<std::vector<float>> is a List whose element is a List
    // whose element is Float.
    t.element = &FieldTypeOf<E>();
    t.listSize = [](const void* l) { return static_cast<const std::vector<E>*>(l)->size(); };
    t.listResize = [](void* l, std::size_t n) { static_cast<std::vector<E>*>(l)->resize(n); };
    // The index must be below listSize, as it is not checked. The address can go stale after
    // listResize.
    t.listAt = [](void* l, std::size_t i) -> void* { return &(*static_cast<std::vector<E>*>(l))[i]; };
    return t;
  }
};

template <typename T>
struct FieldTypeTraits<Hook<T>> {
  static FieldType Make() {
    FieldType t{FieldKind::Hook};
    // Hook<float> points to the Float description, so ArgKindOf yields ArgKind::Float; a void T
    // leaves null, which yields None.
    if constexpr (!std::is_void_v<T>) t.hookArg = &FieldTypeOf<T>();
    return t;
  }
};

// Chosen for structs that carry the IsRecord marker. refType leads to the struct's own TypeInfo,
// where its fields are found.
template <typename T>
  requires requires { typename T::IsRecord; }
struct FieldTypeTraits<T> {
  static FieldType Make() {
    FieldType t{FieldKind::Record};
    t.refType = &TypeOf<T>();
    return t;
  }
};

}  // namespace engine
