/*
 * Keeps a list of listeners without duplicates and calls them from a copy, so a response can add
 * or remove entries without disturbing the walk.
 */
#include "game/world/zenk_event.h"

#include "engine/core/type_builder.h"
#include "game/world/zenk_event_listener.h"

#include <algorithm>

namespace ZENKTOOLS::Gameplay::EventSystem {

void ZenkEvent::RegisterType() {
  engine::Register<ZenkEvent>()
      .Method("Register", &ZenkEvent::Register)
      .Method("Deregister", &ZenkEvent::Deregister)
      .Method("Invoke", &ZenkEvent::Invoke);
}

bool ZenkEvent::IsRegistered(const ZenkEventListener* listener) const {
  return std::any_of(listeners.begin(), listeners.end(), [&](const auto& l) { return l.get() == listener; });
}

void ZenkEvent::Register(ZenkEventListener* listener) {
  if (listener && !IsRegistered(listener)) listeners.emplace_back(listener);
}

void ZenkEvent::Deregister(ZenkEventListener* listener) {
  // References that have become null are swept out on the same pass.
  std::erase_if(listeners, [&](const auto& l) { return l.get() == listener || !l; });
}

void ZenkEvent::Invoke() {
  const std::vector<engine::Ref<ZenkEventListener>> snapshot = listeners;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    ZenkEventListener* l = it->get();
    // With A, B and C registered, C responds first; if it deregisters B, this check skips B and A
    // is next.
    if (l && IsRegistered(l)) l->Respond();
  }
}

}  // namespace ZENKTOOLS::Gameplay::EventSystem
