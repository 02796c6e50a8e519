#pragma once
// The meta registry: every type that scenes configure or that is called by name declares its
// fields, methods and routines once, next to the type (see Transform::RegisterType for the pattern).
// The scene loader, messages, hooks and animation events know nothing but this registry.
#include "engine/core/value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Routine;
struct FieldType;
struct TypeInfo;
struct EnumInfo;

enum class FieldKind : std::uint8_t {
  Bool, Int, Float, Double, String, Vector2, Vector3, Vector4, Quaternion, Color, Enum,
  ObjectRef,     // Ref<GameObject>
  ComponentRef,  // Ref<T> for a component type T (Transform included)
  AssetRef,      // AssetRef<T> for a data asset type T
  List,          // std::vector<E>
  Record,        // a plain struct registered like a component
  Hook,          // Hook<> or Hook<T>
};

[[nodiscard]] std::string_view ToString(FieldKind kind);

// Describes one C++ field type. Lists and enums carry the operations the loader needs.
struct FieldType {
  FieldKind kind;
  const TypeInfo* refType = nullptr;      // ComponentRef, AssetRef, Record
  const FieldType* element = nullptr;     // List
  const EnumInfo* enumInfo = nullptr;     // Enum
  const FieldType* hookArg = nullptr;     // Hook<T>: T; plain hooks: null
  std::size_t (*listSize)(const void* list) = nullptr;
  void (*listResize)(void* list, std::size_t size) = nullptr;
  void* (*listAt)(void* list, std::size_t index) = nullptr;
  std::int64_t (*enumGet)(const void* field) = nullptr;
  void (*enumSet)(void* field, std::int64_t value) = nullptr;
  // Copies a field of this type from one instance to another (copying a live object). Hooks copy
  // their scene bindings only: run-time listeners belong to whoever added them.
  void (*copy)(void* to, const void* from) = nullptr;
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, std::int64_t>> values;
  [[nodiscard]] const std::int64_t* Find(std::string_view valueName) const;
  [[nodiscard]] std::string_view NameOf(std::int64_t value) const;  // empty when unnamed
};

struct FieldInfo {
  std::string name;
  const FieldType* type = nullptr;
  // Address of the field inside an instance. Instances of object types are passed as Object*,
  // records as a pointer to the struct. Null for properties that only have get/set.
  std::function<void*(void* instance)> address;
  // Properties (like a behaviour's `enabled`) go through accessors instead of the address.
  std::function<Value(void* instance)> get;
  std::function<void(void* instance, const Value&)> set;

  // Scalar access through Value; false when the kind cannot be held in a Value or the value
  // does not convert.
  [[nodiscard]] bool SetValue(void* instance, const Value& value) const;
  [[nodiscard]] Value GetValue(void* instance) const;
};

// The kinds of the one argument a method may take: what scenes write after `arg:` and what
// hooks pass (a toggle's bool, a slider's float, a scroll view's 2-vector).
enum class ArgKind : std::uint8_t { None, Bool, Int, Float, String, Object, Vector2, Vector3, Enum };

[[nodiscard]] std::string_view ToString(ArgKind kind);
// The kind a value holds (double reads as Float; kinds a method cannot take read as None).
[[nodiscard]] ArgKind ArgKindOf(const Value& v);
// The kind a hook of this argument type passes; None for plain hooks and other kinds.
[[nodiscard]] ArgKind ArgKindOf(const FieldType* hookArg);

// One method of a name. A name may have several overloads that differ in argument kind
// (Toggle() and Toggle(bool)); scenes, messages and delayed calls choose among them by kind.
struct MethodInfo {
  std::string name;
  const TypeInfo* owner = nullptr;
  ArgKind arg = ArgKind::None;
  const TypeInfo* argType = nullptr;  // ArgKind::Object: the object or component type expected
  const EnumInfo* enumInfo = nullptr; // ArgKind::Enum: its values by name
  // Converts `arg` as the method expects; throws std::invalid_argument when it cannot.
  std::function<void(Object& self, const Value& arg)> call;
};

struct RoutineInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<Routine(Object& self, const Value& arg)> make;
};

// Lifecycle hooks a component type overrides; only these are ticked.
enum CallbackBits : std::uint32_t {
  kCallsStart = 1u << 0,
  kCallsUpdate = 1u << 1,
  kCallsLateUpdate = 1u << 2,
  kCallsPhysicsStep = 1u << 3,
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  int depth = 0;
  std::vector<const TypeInfo*> chain;  // chain[d] is the ancestor at depth d; chain[depth] == this
  bool isObject = false;     // derives from Object
  bool isComponent = false;  // derives from Component
  bool isAsset = false;      // derives from Asset
  bool isRecord = false;     // plain struct
  std::uint32_t callbacks = 0;
  std::function<std::unique_ptr<Object>()> create;  // components and assets, when constructible
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RoutineInfo> routines;

  [[nodiscard]] bool IsA(const TypeInfo& other) const {
    return other.depth <= depth && chain[static_cast<std::size_t>(other.depth)] == &other;
  }
  // Searches this type, then its bases.
  [[nodiscard]] const FieldInfo* FindField(std::string_view fieldName) const;
  // The first registered overload of the name.
  [[nodiscard]] const MethodInfo* FindMethod(std::string_view methodName) const;
  // The overload taking `arg`, or null.
  [[nodiscard]] const MethodInfo* FindMethod(std::string_view methodName, ArgKind arg) const;
  // The overload for a call with `arg` (the one of its kind; with none, the one without an
  // argument), else the first overload, which converts `arg` as it can.
  [[nodiscard]] const MethodInfo* FindMethodFor(std::string_view methodName, const Value& arg) const;
  // Every overload of the name, in registration order, nearest type first; an overload of a
  // derived type hides the base's of the same kind.
  [[nodiscard]] std::vector<const MethodInfo*> FindOverloads(std::string_view methodName) const;
  [[nodiscard]] const RoutineInfo* FindRoutine(std::string_view routineName) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
  [[nodiscard]] const EnumInfo* FindEnum(std::string_view name) const;
  [[nodiscard]] std::vector<const TypeInfo*> All() const;

  // Used by TypeOf<T>() and EnumOf<E>(); declaring twice returns the first declaration.
  TypeInfo& Declare(std::type_index id, std::string_view name, const TypeInfo* base);
  EnumInfo& DeclareEnum(std::type_index id, std::string_view name);

 private:
  TypeRegistry() = default;
  struct Impl;
  std::shared_ptr<Impl> impl_;
  Impl& impl();
  const Impl* implIfAny() const { return impl_.get(); }
};

}  // namespace engine
