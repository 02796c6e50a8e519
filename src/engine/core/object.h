#pragma once
// Base of everything a scene owns (objects and components) and of data assets. Each object has
// a handle slot so that references can tell, at any time, whether their target still exists.
#include <cstdint>
#include <string>

namespace engine {

struct TypeInfo;

// A generation-checked index into the global handle table. Zero is the empty handle.
struct ObjectHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

class Object {
 public:
  using Base = void;
  static constexpr const char* TypeName() { return "Object"; }

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  [[nodiscard]] virtual const TypeInfo& GetType() const = 0;
  [[nodiscard]] ObjectHandle handle() const { return handle_; }
  // True from the moment the object is destroyed (its memory may live until the end of frame).
  [[nodiscard]] bool isDestroyed() const { return destroyed_; }

  // Looks up a live object by handle; null when it was destroyed or never existed.
  [[nodiscard]] static Object* Resolve(ObjectHandle handle);

 protected:
  Object();
  // Makes every reference to this object read as empty. Idempotent.
  void MarkDestroyed();

 private:
  ObjectHandle handle_;
  bool destroyed_ = false;
};

}  // namespace engine
