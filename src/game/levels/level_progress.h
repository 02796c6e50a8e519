#pragma once
// The stored progress of the level list: per level an unlocked and a completed bool under
// "leVEl{i}UNLOCked" / "leVEl{i}COMPLEteD", i counted from 0. The level manager and the level
// selection apply the same rule, so it lives here once.
#include "game/levels/levels_data.h"

namespace vesk {

class LevelProgress {
 public:
  LevelProgress() = delete;

  // Stored flags override the records; a missing entry leaves the record as configured.
  static void Load(ZENKTOOLS::LevelManagement::LevelsData& data);
  // Writes both flags of every record.
  static void Save(ZENKTOOLS::LevelManagement::LevelsData& data);
};

}  // namespace vesk
