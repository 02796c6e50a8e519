#pragma once
// A marker component of shared on-screen controls; it has no behaviour of its own.
#include "engine/core/behaviour.h"

namespace vesk {

class CommonOnScreenControl : public engine::Behaviour {
  VESK_TYPE(CommonOnScreenControl, engine::Behaviour)

  static void RegisterType();
};

}  // namespace vesk
