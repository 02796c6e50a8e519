/*
 * Fills the selection screen when created, if configured to, by instantiating the panel template
 * for each record and binding the record to it. A pressed panel calls back into LevelUIClicked,
 * which requests the scene change.
 */
#include "game/levels/level_selection.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/scene/scene_loader.h"
#include "game/core/zenk_scene_manager.h"
#include "game/levels/level_ui.h"

namespace ZENKTOOLS::LevelManagement {

void LevelSelection::OnCreate() { Initialize(); }

void LevelSelection::Initialize() {
  if (autoGenerate) AutoGenerateLevelSelectionButtons();
}

// Existing panels stay, so a second call adds a second set.
void LevelSelection::AutoGenerateLevelSelectionButtons() {
  engine::GameObject& parent = content->gameObject();
  const engine::Template& panelTemplate = *levelUITemplate;
  // A reference, because the panel keeps the record's address; a copy would dangle after the loop
  // step.
  for (LevelData& record : levelsData->Levels()) {
    engine::GameObject* made = engine::SceneLoader::Instantiate(panelTemplate, &parent);
    // One failed panel does not keep the remaining records from getting theirs.
    if (!made) continue;  // the loader logged why
    engine::Ref<LevelUI>(made->GetComponent<LevelUI>())->SetLevelUIData(record);
  }
}

void LevelSelection::LevelUIClicked(LevelData& /*data*/) {
  engine::Ref<ZenkSceneManager>(ZenkSceneManager::Instance())->LoadScene(1);
}

void LevelSelection::RegisterType() {
  engine::Register<LevelSelection>()
      .Field("autoGenerate", &LevelSelection::autoGenerate)
      .Field("content", &LevelSelection::content)
      .Field("levelUITemplate", &LevelSelection::levelUITemplate)
      .Field("levelsData", &LevelSelection::levelsData)
      .Method("AutoGenerateLevelSelectionButtons", &LevelSelection::AutoGenerateLevelSelectionButtons);
}

}  // namespace ZENKTOOLS::LevelManagement
