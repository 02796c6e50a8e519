#pragma once
// Non-owning, never-dangling handle to an object, component or asset. Empty by default and once
// its target is destroyed; `->` and `*` on an empty handle throw MissingReference, which the
// engine turns into one logged error instead of a crash.
#include "engine/core/object.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] void ThrowMissingReference(const char* typeName);

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like a null pointer on purpose
  Ref(T* target) : handle_(target ? target->handle() : ObjectHandle{}) {}  // NOLINT
  Ref(T& target) : handle_(target.handle()) {}  // NOLINT
  template <typename U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : handle_(other.handle()) {}  // NOLINT

  [[nodiscard]] T* get() const { return static_cast<T*>(Object::Resolve(handle_)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = get();
    if (!target) ThrowMissingReference(TypeName());
    return *target;
  }

  void reset() { handle_ = {}; }
  [[nodiscard]] ObjectHandle handle() const { return handle_; }
  // Raw handle access for the field reflection; the type was checked by the caller.
  static Ref FromHandleUnchecked(ObjectHandle handle) {
    Ref ref;
    ref.handle_ = handle;
    return ref;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  static const char* TypeName() {
    if constexpr (requires { T::TypeName(); }) return T::TypeName();
    else return "object";
  }
  ObjectHandle handle_;
};

}  // namespace engine
