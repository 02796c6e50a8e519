#include "game/levels/register_types.h"

#include "game/core/register_types.h"

#include "engine/core/type_builder.h"
#include "engine/runtime/engine_runtime.h"
#include "game/levels/level.h"
#include "game/levels/level_data.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_selection.h"
#include "game/levels/level_ui.h"
#include "game/levels/levels_data.h"
#include "game/levels/mode_manager.h"
#include "game/levels/vesk_level_manager.h"
#include "game/levels/vesk_level_selection.h"
#include "game/levels/vesk_level_ui.h"
#include "game/ui/register_types.h"
#include "kits/fpkit/register_types.h"

namespace vesk {

void RegisterGameLevelsTypes() {
  static const bool done = [] {
    using namespace ZENKTOOLS::LevelManagement;
    engine::EngineRuntime::RegisterTypes();
    fpkit::RegisterFpkitTypes();
    RegisterGameUiTypes();
    RegisterGameCoreTypes();

    engine::RegisterEnum<LevelType>("LevelType", {{"Default", LevelType::Default}});
    engine::RegisterEnum<ModeType>("ModeType", {{"Story", ModeType::Story}, {"Endless", ModeType::Endless}});

    engine::Register<LevelData>()
        .Field("levelName", &LevelData::levelName)
        .Field("levelType", &LevelData::levelType)
        .Field("description", &LevelData::description)
        .Field("icon", &LevelData::icon)
        .Field("isUnlocked", &LevelData::isUnlocked)
        .Field("hasCompleted", &LevelData::hasCompleted)
        .Field("levelTemplate", &LevelData::levelTemplate)
        .Field("currentScore", &LevelData::currentScore)
        .Field("highScore", &LevelData::highScore);
    engine::Register<LevelsData>()
        .Field("levels", &LevelsData::levels)
        .Method("SetCurrentLevelIndex", &LevelsData::SetCurrentLevelIndex)
        .Method("UnlockLevel", &LevelsData::UnlockLevel);

    engine::Register<Level>()
        .Field("onLevelStart", &Level::onLevelStart)
        .Field("onLevelFinished", &Level::onLevelFinished)
        .Field("onLevelFailed", &Level::onLevelFailed)
        .Method("StartLevel", &Level::StartLevel)
        .Method("FinishLevel", &Level::FinishLevel)
        .Method("LevelFailed", &Level::LevelFailed);
    engine::Register<ModeManager>().Field("currentMode", &ModeManager::currentMode);

    engine::Register<LevelUI>()
        .Field("levelName", &LevelUI::levelName)
        .Field("levelIcon", &LevelUI::levelIcon)
        .Field("levelDescription", &LevelUI::levelDescription)
        .Field("lockedStatus", &LevelUI::lockedStatus)
        .Method("UpdateLevelUI", &LevelUI::UpdateLevelUI)
        .Method("OnLevelUIClicked", &LevelUI::OnLevelUIClicked);
    engine::Register<LevelSelection>()
        .Field("autoGenerate", &LevelSelection::autoGenerate)
        .Field("content", &LevelSelection::content)
        .Field("levelUITemplate", &LevelSelection::levelUITemplate)
        .Field("levelsData", &LevelSelection::levelsData)
        .Method("AutoGenerateLevelSelectionButtons", &LevelSelection::AutoGenerateLevelSelectionButtons);
    engine::Register<LevelManager>()
        .Field("levelsData", &LevelManager::levelsData)
        .Field("triggerStartOnAwake", &LevelManager::triggerStartOnAwake)
        .Field("onLevelStart", &LevelManager::onLevelStart)
        .Field("onLevelFinished", &LevelManager::onLevelFinished)
        .Field("onLevelFailed", &LevelManager::onLevelFailed)
        .Field("levelStartUI", &LevelManager::levelStartUI)
        .Field("levelFailedUI", &LevelManager::levelFailedUI)
        .Field("levelFinishedUI", &LevelManager::levelFinishedUI)
        .Field("levelsTemplatesPath", &LevelManager::levelsTemplatesPath)
        .Field("currentLevel", &LevelManager::currentLevel)
        .Method("SetCurrentLevelIndex", &LevelManager::SetCurrentLevelIndex)
        .Method("StartLevel", &LevelManager::StartLevel)
        .Method("FinishLevel", &LevelManager::FinishLevel)
        .Method("LevelFailed", &LevelManager::LevelFailed)
        .Method("RestartLevel", &LevelManager::RestartLevel)
        .Method("LoadNextLevel", &LevelManager::LoadNextLevel)
        .Method("DestroyAllLevels", &LevelManager::DestroyAllLevels);
    // The overrides are reached through the base's virtual methods.
    engine::Register<VeskLevelManager>()
        .Method("SetStar", &VeskLevelManager::SetStar)
        .Method("SaveLevelData", &VeskLevelManager::SaveLevelData)
        .Method("LoadLevelData", &VeskLevelManager::LoadLevelData);

    engine::Register<VeskLevelSelection>()
        .Field("levelsData", &VeskLevelSelection::levelsData)
        .Field("currentLevelIndex", &VeskLevelSelection::currentLevelIndex)
        .Field("levelsUI", &VeskLevelSelection::levelsUI)
        .Method("LoadLevelData", &VeskLevelSelection::LoadLevelData)
        .Method("OnWatchVideo", &VeskLevelSelection::OnWatchVideo)
        .Method("SetCurrentLevelIndex", &VeskLevelSelection::SetCurrentLevelIndex);
    engine::Register<VeskLevelUI>()
        .Field("connector", &VeskLevelUI::connector)
        .Field("levelDataIndex", &VeskLevelUI::levelDataIndex)
        .Field("text", &VeskLevelUI::text)
        .Method("UpdateUI", &VeskLevelUI::UpdateUI)
        .Method("OnLevelClicked", &VeskLevelUI::OnLevelClicked)
        .Method("onWatchVideoClicked", &VeskLevelUI::onWatchVideoClicked);
    return true;
  }();
  (void)done;
}

}  // namespace vesk
