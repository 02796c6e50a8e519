#pragma once
// Base of components whose state survives in saved games. The save manager asks every one in the
// loaded scenes, active or not, for its record, and hands the same record back on load. Records
// are matched by saveKey(): `saveId` when set, else the object's path in which the second and
// later objects of one name under one parent read "/Name#2", "/Name#3", ... (and a second
// saveable on one object adds ":2").
#include "engine/core/behaviour.h"
#include "kits/fpkit/save_record.h"

#include <string>

namespace fpkit {

class SaveableObject : public engine::Behaviour {
  VESK_TYPE(SaveableObject, engine::Behaviour)
  static void RegisterType();

  // Optional stable key (one that survives renaming or reordering the objects).
  std::string saveId;

  [[nodiscard]] std::string saveKey() const;
  [[nodiscard]] virtual SaveRecord CaptureState() const = 0;
  virtual void RestoreState(const SaveRecord& record) = 0;
};

}  // namespace fpkit
