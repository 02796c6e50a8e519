#pragma once
// The level list, a data asset shared by the menu and the gameplay scene for the whole run. Its
// current index is how the chosen level travels from the menu to the gameplay scene; it is not
// saved and starts at 0 every run.
#include "engine/core/asset.h"
#include "game/levels/level_data.h"

#include <vector>

namespace ZENKTOOLS::LevelManagement {

class LevelsData : public engine::Asset {
  VESK_TYPE(LevelsData, engine::Asset)
  static void RegisterType();

  std::vector<LevelData> levels;  // in play order; the position is the level's identity on the device

  // Callers change the records in place.
  [[nodiscard]] std::vector<LevelData>& Levels() { return levels; }
  [[nodiscard]] int CurrentLevelIndex() const { return currentLevelIndex_; }
  // levels[CurrentLevelIndex]; throws std::out_of_range (logged by the engine) on an empty list.
  [[nodiscard]] LevelData& CurrentLevel() { return levels.at(static_cast<std::size_t>(currentLevelIndex_)); }

  // Clamped to [0, number of levels - 1]; 0 for an empty list.
  virtual void SetCurrentLevelIndex(int index);
  // Unlocks levels[index]; throws std::out_of_range outside the list.
  void UnlockLevel(int index);

 protected:
  int currentLevelIndex_ = 0;
};

}  // namespace ZENKTOOLS::LevelManagement
