#pragma once
// The menu's level selection: re-reads the stored progress every time it is shown, pairs button
// i with record i, and sends a pressed level to the gameplay scene behind the loading screen.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/levels/levels_data.h"

#include <vector>

namespace vesk {

class VeskLevelUI;

class VeskLevelSelection : public engine::Behaviour {
  VESK_TYPE(VeskLevelSelection, engine::Behaviour)
  static void RegisterType();

  engine::Ref<ZENKTOOLS::LevelManagement::LevelsData> levelsData;
  int currentLevelIndex = 0;  // configuration only
  std::vector<engine::Ref<VeskLevelUI>> levelsUI;  // entry i shows record i

  void OnCreate() override;
  void OnEnable() override;

  // Applies the stored flags to the records, then refreshes the buttons. Only as many pairs as
  // both lists hold are refreshed.
  void LoadLevelData();
  // Unlocks level i at once and for good (stored), without showing a video.
  void OnWatchVideo(int i);
  // Makes `index` (clamped) the current level and shows the loading screen for the gameplay scene.
  void SetCurrentLevelIndex(int index);
  [[nodiscard]] ZENKTOOLS::LevelManagement::LevelsData& LevelsData() const { return *levelsData; }
};

}  // namespace vesk
