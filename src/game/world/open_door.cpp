/*
 * Captures both poses on the first frame, then turns toward the one that open selects, so flipping
 * open midway simply reverses the swing.
 */
#include "game/world/open_door.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/math/rotations.h"

#include <algorithm>

namespace vesk {

void OpenDoor::RegisterType() {
  engine::Register<OpenDoor>()
      .Field("smooth", &OpenDoor::smooth)
      .Field("DoorOpenAngle", &OpenDoor::DoorOpenAngle)
      .Field("open", &OpenDoor::open)
      .Field("defaultRot", &OpenDoor::defaultRot)
      .Field("openRot", &OpenDoor::openRot);
}

void OpenDoor::OnStart() {
  defaultRot = transform().localEulerAngles();
  // A closed angle of 30 with DoorOpenAngle -90 gives -60.
  openRot = defaultRot + glm::vec3(0.f, static_cast<float>(DoorOpenAngle), 0.f);
}

void OpenDoor::OnUpdate() {
  const glm::quat target = engine::Rotations::Euler(open ? openRot : defaultRot);
  // At smooth 3, a 0.02 s frame covers 0.06 of the remaining turn; a 0.5 s frame gives 1.5,
  // clamped to 1 so it cannot overshoot.
  const float t = std::clamp(engine::Time::deltaTime() * smooth, 0.f, 1.f);
  transform().SetLocalRotation(engine::Rotations::Slerp(transform().localRotation(), target, t));
}

}  // namespace vesk
