#pragma once
// A hinged door that eases toward open or closed every frame. The closed pose is the local
// rotation on the first frame; open adds DoorOpenAngle about the vertical axis. Rotations are
// blended as quaternions, so the door stays in the plane of its swing.
#include "engine/core/behaviour.h"

#include <glm/vec3.hpp>

namespace vesk {

class OpenDoor : public engine::Behaviour {
  VESK_TYPE(OpenDoor, engine::Behaviour)

  float smooth = 3.f;         // fraction of the remaining turn per second (times frame delta, clamped to 1)
  int DoorOpenAngle = -90;    // degrees about the vertical axis
  bool open = false;
  glm::vec3 defaultRot{0.f};  // Euler degrees
  glm::vec3 openRot{0.f};     // Euler degrees

  void OnStart() override;
  void OnUpdate() override;

  static void RegisterType();
};

}  // namespace vesk
