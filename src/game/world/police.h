#pragma once
// The police officer of the story: shows being attacked and hands over the library key.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vesk {

class Police : public engine::Behaviour {
  VESK_TYPE(Police, engine::Behaviour)

  engine::Ref<engine::GameObject> librabyKey;

  void SetAttackStatus(bool active);
  void GiveKey();

  static void RegisterType();
};

}  // namespace vesk
