#pragma once
// Makes its object's active state survive a saved game: marked as played, the object is
// inactive after loading; enabled, it is active. Marking does not change the object at once.
#include "kits/fpkit/saveable_object.h"

namespace vesk {

class ObjectStateManager : public fpkit::SaveableObject {
  VESK_TYPE(ObjectStateManager, fpkit::SaveableObject)

  bool shouldBeEnabled = false;

  void HasPlayed() { shouldBeEnabled = false; }
  void Enable() { shouldBeEnabled = true; }

  [[nodiscard]] fpkit::SaveRecord CaptureState() const override;
  void RestoreState(const fpkit::SaveRecord& record) override;

  static void RegisterType();
};

}  // namespace vesk
