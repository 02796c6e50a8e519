/*
 * Shows one level record in a panel and forwards presses on it. The panel points at the record
 * instead of copying it, yet redraws only when UpdateLevelUI runs, so code that changes a record
 * must call it to refresh the lock mark.
 */
#include "game/levels/level_ui.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/levels/level_selection.h"

namespace ZENKTOOLS::LevelManagement {

void LevelUI::SetLevelUIData(LevelData& data) {
  levelData = &data;
  UpdateLevelUI();
}

void LevelUI::UpdateLevelUI() {
  if (!levelData) return;
  levelName->SetText(levelData->LevelName());
  if (levelDescription) levelDescription->SetText(levelData->Description());
  if (levelIcon) levelIcon->SetSprite(levelData->Icon());
  if (lockedStatus) lockedStatus->SetActive(!levelData->IsUnlocked());
}

void LevelUI::OnLevelUIClicked() {
  // Reads the live flag, not the mark shown, so an unlock counts even before the panel is redrawn.
  if (!levelData || !levelData->IsUnlocked()) return;
  engine::Ref<LevelSelection>(world().FindObjectOfType<LevelSelection>())->LevelUIClicked(*levelData);
}

void LevelUI::RegisterType() {
  engine::Register<LevelUI>()
      .Field("levelName", &LevelUI::levelName)
      .Field("levelIcon", &LevelUI::levelIcon)
      .Field("levelDescription", &LevelUI::levelDescription)
      .Field("lockedStatus", &LevelUI::lockedStatus)
      .Method("UpdateLevelUI", &LevelUI::UpdateLevelUI)
      .Method("OnLevelUIClicked", &LevelUI::OnLevelUIClicked);
}

}  // namespace ZENKTOOLS::LevelManagement
