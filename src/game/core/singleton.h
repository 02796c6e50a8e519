#pragma once
// The toolkit's single-instance component base: one live instance of T reachable through
// Instance(), later copies destroy themselves on creation, and the instance is kept across scene
// loads unless the scene asks otherwise. T derives from Singleton<T>.
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/type_of.h"
#include "engine/core/world.h"
#include "game/core/world_lookup.h"

#include <cstddef>
#include <string>

namespace ZENKTOOLS::Core {

template <typename T>
class Singleton : public engine::Behaviour {
 public:
  // Written out rather than VESK_TYPE: each T needs a registry name of its own.
  using Base [[maybe_unused]] = engine::Behaviour;
  static const char* TypeName() {
    static const std::string name = std::string("Singleton<") + T::TypeName() + ">";
    return name.c_str();
  }
  static const engine::TypeInfo& StaticType() { return engine::TypeOf<Singleton>(); }
  const engine::TypeInfo& GetType() const override { return StaticType(); }

  // The cached instance, else the first active T of the loaded scenes (then cached). Null, with
  // the error logged, when there is none. The cache is a reference that reads empty once its
  // target is destroyed (or belongs to a world that is no longer current), so a stale instance
  // is never handed out.
  [[nodiscard]] static T* Instance() {
    if (T* cached = cache_.get(); cached && &cached->world() == engine::World::Current()) return cached;
    cache_ = vesk::WorldLookup::FirstActive<T>();
    if (T* found = cache_.get()) return found;
    engine::Log::Error("There is No Instance Available of type: {0} !", T::TypeName());
    return nullptr;
  }

 protected:
  Singleton() = default;

  void OnCreate() override {
    if (Instance() != static_cast<T*>(this)) {
      engine::Log::Warning("Duplicate Instance of T has been Destroyed!");
      engine::Destroy(gameObject());
      return;
    }
    if (!destroyOnLoad) KeepRootAcrossLoads();
  }

 protected:
  bool destroyOnLoad = false;  // a scene field; the derived type registers it

 private:
  void KeepRootAcrossLoads() { world().KeepAcrossLoads(gameObject()); }

  static inline engine::Ref<T> cache_;
};

}  // namespace ZENKTOOLS::Core
