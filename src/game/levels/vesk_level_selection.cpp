/*
 * Joins three things that must agree: the stored unlock flags, the level records and the buttons
 * that show them. Creation, enabling and a watch-video unlock all end in the same reload, so no
 * path refreshes one without the others. A button's press comes back through SetCurrentLevelIndex,
 * which settles the level and the target scene before the loading screen appears.
 */
#include "game/levels/vesk_level_selection.h"

#include "engine/core/type_builder.h"
#include "game/core/vesk_scene_manager.h"
#include "game/data/stored_keys.h"
#include "game/data/zenk_player_prefs.h"
#include "game/levels/level_progress.h"
#include "game/levels/vesk_level_ui.h"

#include <algorithm>

namespace vesk {

void VeskLevelSelection::OnCreate() { LoadLevelData(); }

void VeskLevelSelection::OnEnable() { LoadLevelData(); }

void VeskLevelSelection::LoadLevelData() {
  LevelProgress::Load(*levelsData);
  auto& levels = levelsData->Levels();
  // With 10 records and 8 buttons, 8 pairs are made; a surplus button keeps the record and index
  // it already had.
  const std::size_t pairs = std::min(levels.size(), levelsUI.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    VeskLevelUI& button = *levelsUI[i];
    button.levelDataIndex = static_cast<int>(i);
    // Points into the list's own storage, so anything that makes the vector reallocate must be
    // followed by another load.
    button.levelData = &levels[i];
    button.UpdateUI();
  }
}

void VeskLevelSelection::OnWatchVideo(int i) {
  // Saved first because the reload takes its flags from storage; the other way round, the button
  // would stay locked until the next load.
  ZENKTOOLS::DataManagement::ZenkPlayerPrefs::SaveBool(true, StoredKeys::LevelUnlocked(i));
  LoadLevelData();
}

void VeskLevelSelection::SetCurrentLevelIndex(int index) {
  levelsData->SetCurrentLevelIndex(index);
  engine::Ref<VeskSceneManager> manager = VeskSceneManager::Instance();
  manager->isFakeLoading = false;
  manager->sceneToLoad = 1;
  manager->ShowLoadingScreen(true);
}

void VeskLevelSelection::RegisterType() {
  engine::Register<VeskLevelSelection>()
      .Field("levelsData", &VeskLevelSelection::levelsData)
      .Field("currentLevelIndex", &VeskLevelSelection::currentLevelIndex)
      .Field("levelsUI", &VeskLevelSelection::levelsUI)
      .Method("LoadLevelData", &VeskLevelSelection::LoadLevelData)
      .Method("OnWatchVideo", &VeskLevelSelection::OnWatchVideo)
      .Method("SetCurrentLevelIndex", &VeskLevelSelection::SetCurrentLevelIndex);
}

}  // namespace vesk
