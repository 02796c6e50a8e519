#pragma once
// What one saveable object keeps in a saved game: four plain values whose meaning is the
// object's own.
#include "engine/core/type_of.h"

#include <string>

namespace fpkit {

struct SaveRecord {
  VESK_RECORD(SaveRecord)
  std::string name;
  int intValue = 0;
  float floatValue = 0.f;  // finite
  bool boolValue = false;

  friend bool operator==(const SaveRecord&, const SaveRecord&) = default;
};

void RegisterSaveRecord();

}  // namespace fpkit
