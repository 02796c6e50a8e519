#pragma once
// Where a carried object can be put back: it takes the object whose item id it accepts, once,
// when the crosshair is on it within `interactionDistance`. The object takes this place's pose.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"

#include <string>

namespace fpkit {

class Interactable;

class PutBackPlace : public engine::Behaviour {
  VESK_TYPE(PutBackPlace, engine::Behaviour)
  static void RegisterType();

  std::string acceptsItemId;
  // Metres from the ray's origin [>= 0].
  float interactionDistance = 2.f;
  engine::Hook<> onPutBack;

  [[nodiscard]] bool Accepts(const Interactable& held) const;
  [[nodiscard]] bool isOccupied() const { return occupied_; }
  // Frees the place again (a scene that lets the player take the object back).
  void Vacate() { occupied_ = false; }

  void OnCreate() override;

 private:
  friend class InteractionManager;
  bool occupied_ = false;
};

}  // namespace fpkit
