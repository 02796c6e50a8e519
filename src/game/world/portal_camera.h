#pragma once
// The camera behind a portal: it stands where the player's camera stands relative to the other
// portal, shifted to this portal, and looks the player's way turned by the signed yaw between
// the two portals (so portal pairs turned opposite ways turn the view opposite ways).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace vesk {

class PortalCamera : public engine::Behaviour {
  VESK_TYPE(PortalCamera, engine::Behaviour)

  engine::Ref<engine::Transform> playerCamera;  // the main camera's, set on the first frame
  engine::Ref<engine::Transform> portal;
  engine::Ref<engine::Transform> otherPortal;

  // Degrees in (-180, 180] about the vertical axis that turn `from`'s facing onto `to`'s.
  [[nodiscard]] static float SignedYaw(const engine::Transform& from, const engine::Transform& to);

  void OnStart() override;
  void OnUpdate() override;

  static void RegisterType();
};

}  // namespace vesk
