#pragma once
// A fuse box whose fuse shows once it is placed; saved with the game. The first frame hides the
// fuse only when none is placed, so a state restored before it is kept.
#include "engine/core/ref.h"
#include "kits/fpkit/saveable_object.h"

namespace vesk {

class FuseBox : public fpkit::SaveableObject {
  VESK_TYPE(FuseBox, fpkit::SaveableObject)

  engine::Ref<engine::GameObject> fuse;

  void placeBattery();
  [[nodiscard]] bool HasFuse() const { return hasFuse; }

  void OnStart() override;
  [[nodiscard]] fpkit::SaveRecord CaptureState() const override;
  void RestoreState(const fpkit::SaveRecord& record) override;

  static void RegisterType();

 protected:
  bool hasFuse = false;
};

}  // namespace vesk
