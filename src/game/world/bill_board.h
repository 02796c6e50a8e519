#pragma once
// Keeps its object facing the way the main camera faces, after every per-frame update has moved
// the camera.
#include "engine/core/behaviour.h"

namespace vesk {

class BillBoard : public engine::Behaviour {
  VESK_TYPE(BillBoard, engine::Behaviour)

  void OnLateUpdate() override;

  static void RegisterType();
};

}  // namespace vesk
