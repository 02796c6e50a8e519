/*
 * hasFuse is the state that is saved, and the fuse object's visibility is set from it.
 */
#include "game/world/fuse_box.h"

#include "engine/core/type_builder.h"

namespace vesk {

void FuseBox::RegisterType() {
  engine::Register<FuseBox>()
      .Field("fuse", &FuseBox::fuse)
      .Field("hasFuse", &FuseBox::hasFuse)
      .Method("placeBattery", &FuseBox::placeBattery);
}

void FuseBox::OnStart() {
  if (!hasFuse) fuse->SetActive(false);
}

void FuseBox::placeBattery() {
  hasFuse = true;
  fuse->SetActive(true);
}

// Only the boolean carries state; the two numeric slots are written as zero, and RestoreState
// reads neither.
fpkit::SaveRecord FuseBox::CaptureState() const { return {name(), 0, 0.f, hasFuse}; }

void FuseBox::RestoreState(const fpkit::SaveRecord& record) {
  hasFuse = record.boolValue;
  if (hasFuse) placeBattery();
}

}  // namespace vesk
