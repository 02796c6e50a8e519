#include "game/levels/vesk_level_manager.h"

#include "engine/app/analytics.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "game/core/vesk_scene_manager.h"
#include "game/levels/level_progress.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/fpkit/inventory.h"

#include <string>

namespace vesk {

namespace {

engine::Ref<VeskSceneManager> SceneManager() { return VeskSceneManager::Instance(); }

}  // namespace

void VeskLevelManager::OnCreate() {
  LoadLevelData();
  LevelManager::OnCreate();
}

void VeskLevelManager::OnDisable() { SaveLevelData(); }

void VeskLevelManager::SendLevelEvent(std::string_view what) const {
  engine::Analytics::Event("Level " + std::to_string(levelsData->CurrentLevelIndex() + 1) + " " + std::string(what));
}

void VeskLevelManager::DisablePlayer() {
  if (auto* interaction = fpkit::InteractionManager::Instance()) interaction->DisablePlayer();
}

void VeskLevelManager::StartLevel() {
  // The kit's player outlives the scene: what it carried out of the last level (or into a
  // restart) would make this level's own key read as already carried, and its pick-up refused.
  if (auto* inventory = fpkit::Inventory::Instance()) inventory->Clear();
  SendLevelEvent("Started");
  onLevelStart.Invoke();
  currentLevel->StartLevel();
  engine::Time::SetTimeScale(1.f);
}

void VeskLevelManager::FinishLevel() {
  SendLevelEvent("Finished");
  DisablePlayer();
  LevelManager::FinishLevel();
  levelsData->CurrentLevel().Complete(true);
  const auto next = static_cast<std::size_t>(levelsData->CurrentLevelIndex()) + 1;
  if (next < levelsData->Levels().size()) levelsData->Levels()[next].Unlock(true);
  SaveLevelData();
}

void VeskLevelManager::LevelFailed() {
  SendLevelEvent("Failed");
  DisablePlayer();
  LevelManager::LevelFailed();
  SaveLevelData();
}

void VeskLevelManager::RestartLevel() {
  SendLevelEvent("Restarted");
  DisablePlayer();
  auto manager = SceneManager();
  manager->isFakeLoading = false;
  manager->sceneToLoad = 1;
  manager->ShowLoadingScreen(true);
}

void VeskLevelManager::LoadNextLevel() {
  auto manager = SceneManager();
  const int i = levelsData->CurrentLevelIndex();
  // A shorter list than the game's 40 must not replay its last level as "next".
  const bool endOfList = i + 1 >= static_cast<int>(levelsData->Levels().size());
  if (i == kLastLevelOfFirstGroup || i == kLastLevelOfSecondGroup || i + 1 >= kLevelCount || endOfList) {
    manager->sceneToLoad = 0;
  } else {
    levelsData->SetCurrentLevelIndex(i + 1);
    manager->sceneToLoad = 1;
  }
  SaveLevelData();
  manager->isFakeLoading = false;
  manager->ShowLoadingScreen(true);
}

void VeskLevelManager::SetStar(int value) { levelsData->CurrentLevel().SetScore(value); }

void VeskLevelManager::SaveLevelData() { LevelProgress::Save(*levelsData); }

void VeskLevelManager::LoadLevelData() { LevelProgress::Load(*levelsData); }

void VeskLevelManager::RegisterType() {
  // The overrides are reached through the base's virtual methods.
  engine::Register<VeskLevelManager>()
      .Method("SetStar", &VeskLevelManager::SetStar)
      .Method("SaveLevelData", &VeskLevelManager::SaveLevelData)
      .Method("LoadLevelData", &VeskLevelManager::LoadLevelData);
}

}  // namespace vesk
