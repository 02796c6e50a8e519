/*
 * Turns member pointers into type-erased entries of a TypeInfo, so that data can read fields, call
 * methods and start routines by name. Register hands out a builder whose chained calls each append
 * one entry, wrapping the member pointer in a lambda. When such an entry is used, the lambda casts
 * the instance back to its type and ConvertArg turns the given Value into the parameter's type.
 * Repeated registrations are skipped, so the first one stands.
 */
#pragma once
// Registration side of the registry, used in each type's own RegisterType() (or a record's or enum's
// free Register<Name>() beside its declaration):
//   Register<Door>().Field("speed", &Door::speed).Method("Open", &Door::Open);
#include "engine/core/routine.h"
#include "engine/core/type_of.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {

// Lets a parameter declared as const std::string& match the traits and conversions for
// std::string.
template <typename A>
using Plain = std::remove_cvref_t<A>;

// Left undefined, so registering a method with an unsupported argument type fails to compile. A
// double, for example, works as a property but not as a method argument.
template <typename A>
struct ArgTraits;
template <> struct ArgTraits<bool> { static constexpr ArgKind kind = ArgKind::Bool; };
template <> struct ArgTraits<int> { static constexpr ArgKind kind = ArgKind::Int; };
template <> struct ArgTraits<float> { static constexpr ArgKind kind = ArgKind::Float; };
template <> struct ArgTraits<std::string> { static constexpr ArgKind kind = ArgKind::String; };
template <> struct ArgTraits<glm::vec2> { static constexpr ArgKind kind = ArgKind::Vector2; };
template <> struct ArgTraits<glm::vec3> { static constexpr ArgKind kind = ArgKind::Vector3; };
template <typename E>
  requires std::is_enum_v<E>
struct ArgTraits<E> { static constexpr ArgKind kind = ArgKind::Enum; };
// Target names the class behind a reference or pointer, which Method records and ConvertArg checks
// against.
template <typename U> struct ArgTraits<Ref<U>> {
  static constexpr ArgKind kind = ArgKind::Object;
  using Target = U;
};
template <typename U> struct ArgTraits<U*> {
  static constexpr ArgKind kind = ArgKind::Object;
  using Target = U;
};

[[nodiscard]] bool ToBool(const Value& v);
[[nodiscard]] int ToInt(const Value& v);
[[nodiscard]] float ToFloat(const Value& v);
[[nodiscard]] std::string ToString(const Value& v);
// The object in `v` when it is of type `want` (or empty when `v` is empty); throws otherwise.
[[nodiscard]] Object* ToObject(const Value& v, const TypeInfo& want);

template <typename A>
Plain<A> ConvertArg(const Value& v) {
  using P = Plain<A>;
  if constexpr (std::is_enum_v<P>) {
    // An enum may arrive as a value name or as a number. An unknown name throws, while a number is
    // cast without checking that the enum lists it.
    if (auto* name = std::get_if<std::string>(&v)) {
      if (const std::int64_t* n = EnumOf<P>().Find(*name)) return static_cast<P>(*n);
      throw std::invalid_argument("no value named '" + *name + "' in " + EnumOf<P>().name);
    }
    return static_cast<P>(ToInt(v));
  } else if constexpr (std::is_same_v<P, bool>) return ToBool(v);
  else if constexpr (std::is_same_v<P, int>) return ToInt(v);
  else if constexpr (std::is_same_v<P, float>) return ToFloat(v);
  else if constexpr (std::is_same_v<P, std::string>) return ToString(v);
  else if constexpr (std::is_same_v<P, double> || std::is_same_v<P, glm::vec2> || std::is_same_v<P, glm::vec3> ||
                     std::is_same_v<P, glm::vec4> || std::is_same_v<P, glm::quat> || std::is_same_v<P, Color>) {
    // An exact match is taken as is. Otherwise a double goes through ToFloat, with float
    // precision, and the other types accept an empty value as a value-initialized P but throw on
    // anything else.
    if (auto* x = std::get_if<P>(&v)) return *x;
    if constexpr (std::is_same_v<P, double>) return ToFloat(v);
    if (IsEmpty(v)) return P{};
    throw std::invalid_argument("a value of another type was given");
  } else if constexpr (std::is_pointer_v<P>) {
    using U = std::remove_pointer_t<P>;
    // ToObject has checked the type or thrown, which is what makes this downcast valid.
    return static_cast<U*>(ToObject(v, TypeOf<U>()));
  } else {
    using U = typename ArgTraits<P>::Target;
    return Ref<U>(static_cast<U*>(ToObject(v, TypeOf<U>())));
  }
}

template <typename T>
T& Self(Object& o) {
  // Unchecked: the caller must pass an object that really is a T.
  return static_cast<T&>(o);
}

template <typename T>
T* InstanceOf(void* instance) {
  // The pointer must have been made from a T* for a record, but from an Object* for anything else.
  // A void pointer loses its type, so going back through another class could give a wrong address
  // when bases are laid out apart.
  if constexpr (requires { typename T::IsRecord; }) return static_cast<T*>(instance);
  else return static_cast<T*>(static_cast<Object*>(instance));
}

}  // namespace detail

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <typename C, typename F>
  TypeBuilder& Field(std::string name, F C::*member) {
    // C may be a base of T, so a type can also register members it inherits.
    static_assert(std::is_base_of_v<C, T>);
    // Fields and properties share one list, so a property named like an earlier field is dropped
    // as well.
    if (Has(info_.fields, name)) return *this;
    FieldInfo f;
    f.name = std::move(name);
    f.type = &FieldTypeOf<F>();
    // Gives direct access to the member's storage; a write through it runs no setter.
    f.address = [member](void* instance) -> void* {
      return &(detail::InstanceOf<T>(instance)->*member);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field written through its setter (so that writing it has its effect, like `enabled`).
  template <typename G, typename S>
  TypeBuilder& Property(std::string name, G getter, S setter) {
    // A property gets a getter and setter pair and leaves the address unset, since its value may
    // be computed.
    if (Has(info_.fields, name)) return *this;
    using V = detail::Plain<decltype((std::declval<T&>().*getter)())>;
    FieldInfo f;
    f.name = std::move(name);
    f.type = &FieldTypeOf<V>();
    f.get = [getter](void* instance) -> Value {
      // Enums are read out as int, a form ConvertArg accepts back when the property is set.
      if constexpr (std::is_enum_v<V>) return Value(static_cast<int>((detail::InstanceOf<T>(instance)->*getter)()));
      else return Value((detail::InstanceOf<T>(instance)->*getter)());
    };
    f.set = [setter](void* instance, const Value& v) {
      (detail::InstanceOf<T>(instance)->*setter)(detail::ConvertArg<V>(v));
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <typename C, typename R>
  TypeBuilder& Method(std::string name, R (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    // The method's return value is discarded, and so is the Value passed to a method without a
    // parameter.
    return AddMethod(std::move(name), ArgKind::None, nullptr,
                     [fn](Object& self, const Value&) { (detail::Self<T>(self).*fn)(); }, nullptr);
  }

  template <typename C, typename R, typename A>
  TypeBuilder& Method(std::string name, R (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using Traits = detail::ArgTraits<detail::Plain<A>>;
    // Only object arguments carry a type and only enum arguments carry an enum table; for other
    // kinds both stay null.
    const TypeInfo* argType = nullptr;
    const EnumInfo* enumInfo = nullptr;
    if constexpr (Traits::kind == ArgKind::Object) argType = &TypeOf<typename Traits::Target>();
    if constexpr (Traits::kind == ArgKind::Enum) enumInfo = &EnumOf<detail::Plain<A>>();
    return AddMethod(std::move(name), Traits::kind, argType,
                     [fn](Object& self, const Value& v) { (detail::Self<T>(self).*fn)(detail::ConvertArg<A>(v)); },
                     enumInfo);
  }

  // engine::Routine is written in full because inside this class the plain name means these member
  // functions.
  template <typename C>
  TypeBuilder& Routine(std::string name, engine::Routine (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    if (Has(info_.routines, name)) return *this;
    info_.routines.push_back({std::move(name), ArgKind::None,
                              [fn](Object& self, const Value&) { return (detail::Self<T>(self).*fn)(); }});
    return *this;
  }

  template <typename C, typename A>
  TypeBuilder& Routine(std::string name, engine::Routine (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    // Routines are matched by name alone, so unlike methods they cannot be overloaded by argument
    // kind.
    if (Has(info_.routines, name)) return *this;
    info_.routines.push_back({std::move(name), detail::ArgTraits<detail::Plain<A>>::kind,
                              [fn](Object& self, const Value& v) {
                                // The converted argument is a temporary that dies when this
                                // returns, so a routine that needs it after suspending must take
                                // it by value; a coroutine copies only the reference of a
                                // reference parameter.
                                return (detail::Self<T>(self).*fn)(detail::ConvertArg<A>(v));
                              }});
    return *this;
  }

 private:
  template <typename List>
  static bool Has(const List& list, const std::string& name) {
    for (const auto& entry : list)
      if (entry.name == name) return true;
    return false;
  }

  // Overloads of one name must differ in argument kind: scenes choose among them by kind.
  TypeBuilder& AddMethod(std::string name, ArgKind arg, const TypeInfo* argType,
                         std::function<void(Object&, const Value&)> call, const EnumInfo* enumInfo) {
    // LoadScene taking an int and LoadScene taking a string are both kept, but of two overloads
    // taking different object types only the first is, as both have kind Object.
    for (const MethodInfo& m : info_.methods)
      if (m.name == name && m.arg == arg) return *this;
    info_.methods.push_back({std::move(name), &info_, arg, argType, enumInfo, std::move(call)});
    return *this;
  }

  TypeInfo& info_;
};

// Picks one overload of a member function for Method():
//   .Method("LoadScene", Overload<int>(&M::LoadScene)).Method("LoadScene", Overload<>(&M::LoadScene))
template <typename... A>
struct OverloadOf {
  // The argument types are given explicitly and C and R are deduced, so the address of an
  // overloaded function resolves to one signature. Const member functions do not match.
  template <typename C, typename R>
  constexpr auto operator()(R (C::*fn)(A...)) const { return fn; }
};
template <typename... A>
inline constexpr OverloadOf<A...> Overload{};

template <typename T>
TypeBuilder<T> Register() {
  // TypeOf hands out a const view; registration is where this header writes through it.
  return TypeBuilder<T>(const_cast<TypeInfo&>(TypeOf<T>()));
}

// Names an enum for scenes and lists its values: RegisterEnum<Wrap>("WrapMode", {{"Hold", Wrap::Hold}}).
template <typename E>
void RegisterEnum(std::string_view name, std::initializer_list<std::pair<const char*, E>> values) {
  EnumInfo& info = EnumOf<E>(name);
  // A second call for the same enum leaves the existing values alone instead of appending
  // duplicates.
  if (!info.values.empty()) return;
  info.name = std::string(name);
  for (auto& [valueName, value] : values) info.values.emplace_back(valueName, static_cast<std::int64_t>(value));
}

}  // namespace engine
