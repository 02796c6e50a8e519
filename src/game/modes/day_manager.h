#pragma once
// Shows the clown's playerHP in the text on its own object when enabled.
#include "engine/core/behaviour.h"

namespace vesk {

class DayManager : public engine::Behaviour {
  VESK_TYPE(DayManager, engine::Behaviour)

  static void RegisterType();

  void OnEnable() override;
};

}  // namespace vesk
