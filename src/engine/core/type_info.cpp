/*
 * Keeps one process-wide registry of type and enum descriptions, looks them up by name, and moves
 * single field values between live instances and the generic Value. Declarations enter under a
 * mutex and live on the heap, so references handed out survive later declarations. Member lookups
 * climb from a type through its bases. Field writes go through the converters in detail, which
 * throw on a mismatch, and FieldInfo::SetValue turns that exception into false.
 */
#include "engine/core/type_info.h"

#include "engine/core/type_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>

namespace engine {

struct TypeRegistry::Impl {
  std::mutex mutex;  // declarations may come from any thread the first time a type is named
  // Owns the descriptions. The unique_ptr keeps a TypeInfo at a fixed address when the table
  // rehashes, because base, chain and byName hold plain pointers to it.
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byId;
  // The ordered map gives All() its name order, and std::less<> lets Find take a string_view
  // without building a std::string.
  std::map<std::string, TypeInfo*, std::less<>> byName;
  std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums;
};

// The local static is built on first use, so types declared during static initialisation of
// another source file still find a registry.
TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeRegistry::Impl& TypeRegistry::impl() {
  if (!impl_) impl_ = std::make_shared<Impl>();
  return *impl_;
}

// A known id returns its entry unchanged, ignoring name and base. A new entry gets only its name
// and ancestry; the caller fills in the rest. base must be complete by now, since its depth and
// chain are copied once.
TypeInfo& TypeRegistry::Declare(std::type_index id, std::string_view name, const TypeInfo* base) {
  Impl& i = impl();
  std::lock_guard lock(i.mutex);
  auto found = i.byId.find(id);
  if (found != i.byId.end()) return *found->second;
  auto info = std::make_unique<TypeInfo>();
  info->name = std::string(name);
  info->base = base;
  info->depth = base ? base->depth + 1 : 0;
  // Makes chain[depth] the type itself, so IsA needs a single index check. A root has depth 0 and
  // chain {root}; its grandchild has depth 2 and chain {root, child, grandchild}.
  if (base) info->chain = base->chain;
  info->chain.push_back(info.get());
  TypeInfo& ref = *info;
  // Must precede the move below, which leaves info null. emplace does not overwrite, so if two
  // types share a name, Find keeps returning the first.
  i.byName.emplace(info->name, info.get());
  i.byId.emplace(id, std::move(info));
  return ref;
}

EnumInfo& TypeRegistry::DeclareEnum(std::type_index id, std::string_view name) {
  Impl& i = impl();
  std::lock_guard lock(i.mutex);
  // A null slot means the first declaration of this id; later calls keep the first name and any
  // values already filled in.
  auto& slot = i.enums[id];
  if (!slot) {
    slot = std::make_unique<EnumInfo>();
    slot->name = std::string(name);
  }
  return *slot;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  // Lookups do not create the storage, so before the first declaration every name is simply
  // unknown.
  const Impl* i = implIfAny();
  if (!i) return nullptr;
  auto found = i->byName.find(name);
  return found == i->byName.end() ? nullptr : found->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
  const Impl* i = implIfAny();
  if (!i) return nullptr;
  for (const auto& [id, info] : i->enums)
    if (info->name == name) return info.get();
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  if (const Impl* i = implIfAny())
    for (const auto& [name, info] : i->byName) out.push_back(info);
  return out;
}

// Returns a pointer so that null can mean unknown while 0 stays a usable value. It points into
// values and may dangle once that vector grows.
const std::int64_t* EnumInfo::Find(std::string_view valueName) const {
  for (const auto& [n, v] : values)
    if (n == valueName) return &v;
  return nullptr;
}

// If several names share a number, the first one listed wins.
std::string_view EnumInfo::NameOf(std::int64_t value) const {
  for (const auto& [n, v] : values)
    if (v == value) return n;
  return {};
}

namespace {
// Shared walk for fields, methods and routines; list picks the vector to search. The nearest
// type's entry shadows a base entry of the same name. Results point into those vectors, so adding
// entries later can invalidate them.
template <typename List>
auto FindIn(const TypeInfo* type, std::string_view name, List TypeInfo::*list)
    -> decltype(&(type->*list)[0]) {
  for (; type; type = type->base)
    for (const auto& entry : type->*list)
      if (entry.name == name) return &entry;
  return nullptr;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const { return FindIn(this, n, &TypeInfo::fields); }
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const { return FindIn(this, n, &TypeInfo::methods); }
// The kind is compared at every level, so a derived overload of another kind does not hide the
// wanted one in a base.
const MethodInfo* TypeInfo::FindMethod(std::string_view n, ArgKind arg) const {
  for (const TypeInfo* type = this; type; type = type->base)
    for (const MethodInfo& m : type->methods)
      if (m.arg == arg && m.name == n) return &m;
  return nullptr;
}

// With Toggle() registered before Toggle(bool), a bool picks Toggle(bool), while a float finds no
// Float overload and falls back to Toggle(). Enum methods are also reached by the fallback,
// because no Value reports ArgKind::Enum.
const MethodInfo* TypeInfo::FindMethodFor(std::string_view n, const Value& arg) const {
  if (const MethodInfo* exact = FindMethod(n, ArgKindOf(arg))) return exact;
  return FindMethod(n);
}

std::vector<const MethodInfo*> TypeInfo::FindOverloads(std::string_view n) const {
  std::vector<const MethodInfo*> out;
  for (const TypeInfo* type = this; type; type = type->base)
    for (const MethodInfo& m : type->methods) {
      if (m.name != n) continue;
      // out already holds the nearer overloads. If a derived type has Toggle(bool) and its base
      // has Toggle() and Toggle(bool), the result is the derived Toggle(bool), then the base's
      // Toggle().
      const bool hidden = std::any_of(out.begin(), out.end(), [&](const MethodInfo* o) { return o->arg == m.arg; });
      if (!hidden) out.push_back(&m);
    }
  return out;
}

const RoutineInfo* TypeInfo::FindRoutine(std::string_view n) const { return FindIn(this, n, &TypeInfo::routines); }

std::string_view ToString(FieldKind kind) {
  // Indexed by the enum's number, so the entries must stay in the order of FieldKind.
  static constexpr const char* names[] = {"bool", "int", "float", "double", "string", "vector2",
                                          "vector3", "vector4", "quaternion", "color", "enum",
                                          "object reference", "component reference",
                                          "asset reference", "list", "record", "hook"};
  return names[static_cast<int>(kind)];
}

std::string_view ToString(ArgKind kind) {
  // Must stay in the order of ArgKind, starting with None.
  static constexpr const char* names[] = {"nothing", "bool", "int", "float", "string", "object reference",
                                          "vector2", "vector3", "enum"};
  return names[static_cast<int>(kind)];
}

ArgKind ArgKindOf(const Value& v) {
  return std::visit(
      [](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        // Matches the exact alternative held. A null reference still counts as Object; empty
        // values, 4-vectors, quaternions and colors end as None.
        if constexpr (std::is_same_v<X, bool>) return ArgKind::Bool;
        else if constexpr (std::is_same_v<X, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<X, float> || std::is_same_v<X, double>) return ArgKind::Float;
        else if constexpr (std::is_same_v<X, std::string>) return ArgKind::String;
        else if constexpr (std::is_same_v<X, glm::vec2>) return ArgKind::Vector2;
        else if constexpr (std::is_same_v<X, glm::vec3>) return ArgKind::Vector3;
        else if constexpr (std::is_same_v<X, Ref<Object>>) return ArgKind::Object;
        else return ArgKind::None;
      },
      v);
}

ArgKind ArgKindOf(const FieldType* hookArg) {
  if (!hookArg) return ArgKind::None;
  switch (hookArg->kind) {
    case FieldKind::Bool: return ArgKind::Bool;
    case FieldKind::Int: return ArgKind::Int;
    case FieldKind::Float:
    case FieldKind::Double: return ArgKind::Float;
    case FieldKind::String: return ArgKind::String;
    case FieldKind::Vector2: return ArgKind::Vector2;
    case FieldKind::Vector3: return ArgKind::Vector3;
    case FieldKind::Enum: return ArgKind::Enum;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef: return ArgKind::Object;
    default: return ArgKind::None;
  }
}

// Supplies the text for the conversion errors below. Strings are quoted so that the text "5" can
// be told from the number 5.
std::string DescribeValue(const Value& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, std::monostate>) return "(none)";
        else if constexpr (std::is_same_v<X, bool>) return x ? "true" : "false";
        else if constexpr (std::is_same_v<X, int> || std::is_same_v<X, float> || std::is_same_v<X, double>)
          return fmt::format("{}", x);
        else if constexpr (std::is_same_v<X, std::string>) return fmt::format("\"{}\"", x);
        else if constexpr (std::is_same_v<X, Ref<Object>>) return x ? x->GetType().name : "(missing object)";
        else return "(vector)";
      },
      v);
}

namespace detail {

// An int counts as true when nonzero and empty reads as false; floats and strings throw.
bool ToBool(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int>(&v)) return *i != 0;
  if (IsEmpty(v)) return false;
  throw std::invalid_argument("expected a bool, got " + DescribeValue(v));
}

int ToInt(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  // Fractions are refused, not rounded: 3.0f gives 3, but 2.5f fails the comparison and reaches
  // the throw. NaN never equals itself, so it is refused too.
  if (auto* f = std::get_if<float>(&v); f && std::nearbyint(*f) == *f) return static_cast<int>(*f);
  if (auto* d = std::get_if<double>(&v); d && std::nearbyint(*d) == *d) return static_cast<int>(*d);
  if (IsEmpty(v)) return 0;
  throw std::invalid_argument("expected an int, got " + DescribeValue(v));
}

float ToFloat(const Value& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  if (auto* d = std::get_if<double>(&v)) return static_cast<float>(*d);
  if (IsEmpty(v)) return 0.f;
  throw std::invalid_argument("expected a float, got " + DescribeValue(v));
}

// Numbers are not formatted into text; anything but a string or empty throws.
std::string ToString(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (IsEmpty(v)) return {};
  throw std::invalid_argument("expected a string, got " + DescribeValue(v));
}

// Null is a valid result, for an empty value or a reference that yields no object. Only an
// existing object is checked against want, and IsA admits derived types.
Object* ToObject(const Value& v, const TypeInfo& want) {
  if (IsEmpty(v)) return nullptr;
  auto* ref = std::get_if<Ref<Object>>(&v);
  if (!ref) throw std::invalid_argument("expected a reference to " + want.name + ", got " + DescribeValue(v));
  Object* o = ref->get();
  if (!o) return nullptr;
  if (!o->GetType().IsA(want))
    throw std::invalid_argument("expected a reference to " + want.name + ", got " + o->GetType().name);
  return o;
}

}  // namespace detail

namespace {

// Needs exactly T. Unlike the scalar converters it does not read empty as zero, so the field keeps
// its content and the caller gets false.
template <typename T>
bool Put(void* addr, const Value& v) {
  if (auto* x = std::get_if<T>(&v)) {
    *static_cast<T*>(addr) = *x;
    return true;
  }
  return false;
}

}  // namespace

// An accessor takes precedence over the address. Conversion finishes before the assignment, so a
// refused value leaves an addressed field as it was. Exceptions other than std::invalid_argument
// pass through.
bool FieldInfo::SetValue(void* instance, const Value& value) const {
  try {
    if (set) {
      set(instance, value);
      return true;
    }
    if (!address) return false;
    void* a = address(instance);
    // The casts below rely on kind matching the C++ type at a, a pairing set up by
    // FieldTypeTraits.
    switch (type->kind) {
      case FieldKind::Bool: *static_cast<bool*>(a) = detail::ToBool(value); return true;
      case FieldKind::Int: *static_cast<int*>(a) = detail::ToInt(value); return true;
      case FieldKind::Float: *static_cast<float*>(a) = detail::ToFloat(value); return true;
      case FieldKind::Double:
        if (auto* d = std::get_if<double>(&value)) { *static_cast<double*>(a) = *d; return true; }
        *static_cast<double*>(a) = detail::ToFloat(value);
        return true;
      case FieldKind::String: *static_cast<std::string*>(a) = detail::ToString(value); return true;
      case FieldKind::Vector2: return Put<glm::vec2>(a, value);
      case FieldKind::Vector3: return Put<glm::vec3>(a, value);
      case FieldKind::Vector4: return Put<glm::vec4>(a, value);
      case FieldKind::Quaternion: return Put<glm::quat>(a, value);
      case FieldKind::Color: return Put<Color>(a, value);
      case FieldKind::Enum:
        // Text must be a listed value name. A number is stored without checking that it has a
        // name, and empty becomes 0.
        if (auto* s = std::get_if<std::string>(&value)) {
          const std::int64_t* n = type->enumInfo->Find(*s);
          if (!n) return false;
          type->enumSet(a, *n);
          return true;
        }
        type->enumSet(a, detail::ToInt(value));
        return true;
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef:
      case FieldKind::AssetRef: {
        Object* o = detail::ToObject(value, *type->refType);
        // Every Ref<T> is one handle; the type was checked above.
        *static_cast<ObjectHandle*>(a) = o ? o->handle() : ObjectHandle{};
        return true;
      }
      case FieldKind::List:
      case FieldKind::Record:
      case FieldKind::Hook: return false;
    }
  } catch (const std::invalid_argument&) {
    return false;
  }
  return false;
}

// Mirrors SetValue: accessor first, then the address by kind. Lists, records, hooks and fields
// with neither route give an empty Value.
Value FieldInfo::GetValue(void* instance) const {
  if (get) return get(instance);
  if (!address) return {};
  void* a = address(instance);
  switch (type->kind) {
    case FieldKind::Bool: return *static_cast<bool*>(a);
    case FieldKind::Int: return *static_cast<int*>(a);
    case FieldKind::Float: return *static_cast<float*>(a);
    case FieldKind::Double: return *static_cast<double*>(a);
    case FieldKind::String: return *static_cast<std::string*>(a);
    case FieldKind::Vector2: return *static_cast<glm::vec2*>(a);
    case FieldKind::Vector3: return *static_cast<glm::vec3*>(a);
    case FieldKind::Vector4: return *static_cast<glm::vec4*>(a);
    case FieldKind::Quaternion: return *static_cast<glm::quat*>(a);
    case FieldKind::Color: return *static_cast<Color*>(a);
    // The number travels as an int, a form SetValue accepts back.
    case FieldKind::Enum: return static_cast<int>(type->enumGet(a));
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef:
      return Ref<Object>::FromHandleUnchecked(*static_cast<ObjectHandle*>(a));
    case FieldKind::List:
    case FieldKind::Record:
    case FieldKind::Hook: return {};
  }
  return {};
}

}  // namespace engine
