#pragma once
// A shared named event: a data asset that any number of listeners, in any scene, answer when it
// is invoked. Invoke calls the listeners registered when it began, last to first, skipping any
// that were deregistered meanwhile, so a response may deregister itself or any other listener.
#include "engine/core/asset.h"
#include "engine/core/ref.h"

#include <vector>

namespace ZENKTOOLS::Gameplay::EventSystem {

class ZenkEventListener;

class ZenkEvent : public engine::Asset {
  VESK_TYPE(ZenkEvent, engine::Asset)

  // Appends `listener` unless it is already registered.
  virtual void Register(ZenkEventListener* listener);
  virtual void Deregister(ZenkEventListener* listener);
  virtual void Invoke();

  [[nodiscard]] bool IsRegistered(const ZenkEventListener* listener) const;
  [[nodiscard]] std::size_t listenerCount() const { return listeners.size(); }

  static void RegisterType();

 protected:
  std::vector<engine::Ref<ZenkEventListener>> listeners;
};

}  // namespace ZENKTOOLS::Gameplay::EventSystem
