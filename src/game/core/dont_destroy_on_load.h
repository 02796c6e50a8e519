#pragma once
// Keeps its own (root) object across scene loads from its first frame on. No duplicate check:
// every load of a scene holding one keeps one more copy.
#include "engine/core/behaviour.h"

namespace vesk {

class DontDestroyOnLOAD : public engine::Behaviour {
  VESK_TYPE(DontDestroyOnLOAD, engine::Behaviour)

  void OnStart() override;
};

}  // namespace vesk
