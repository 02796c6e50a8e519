#pragma once
// A marker component of the basement's objects; it has no behaviour of its own.
#include "engine/core/behaviour.h"

namespace vesk {

class Basement : public engine::Behaviour {
  VESK_TYPE(Basement, engine::Behaviour)

  static void RegisterType();
};

}  // namespace vesk
