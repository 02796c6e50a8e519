#pragma once
// A trigger volume that moves the player to portalPos. One-shot teleporters also swap two
// objects (enable one, disable the other) and stay spent in the saved game; reusable ones re-arm
// when a body leaves the volume.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "kits/fpkit/saveable_object.h"

namespace vesk {

class PortalTeleporter : public fpkit::SaveableObject {
  VESK_TYPE(PortalTeleporter, fpkit::SaveableObject)

  engine::Ref<engine::GameObject> objectToDisable;
  engine::Ref<engine::GameObject> objectToEnable;
  engine::Ref<engine::Transform> portalPos;
  bool triggerOnce = false;

  [[nodiscard]] bool HasTriggered() const { return hasTriggered; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  [[nodiscard]] fpkit::SaveRecord CaptureState() const override;
  void RestoreState(const fpkit::SaveRecord& record) override;

  static void RegisterType();

 protected:
  bool hasTriggered = false;

 private:
  void SwapObjects();
};

}  // namespace vesk
