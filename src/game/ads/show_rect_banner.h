#pragma once
// Shows the medium rectangle while its scene object is active and gives the screen back to the
// top banner when it is deactivated (through the registered ad manager).
#include "engine/core/behaviour.h"

namespace vesk {

class ShowRectBanner : public engine::Behaviour {
  VESK_TYPE(ShowRectBanner, engine::Behaviour)

  static void RegisterType();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vesk
