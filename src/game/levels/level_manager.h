#pragma once
// The toolkit's generic level manager: creates the current level of the shared list when the
// scene loads, fills the level panels and raises the outcome hooks. Its own restart and
// next-level requests go to ZenkSceneManager; the game uses VeskLevelManager instead.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/core/ref.h"
#include "game/levels/level.h"
#include "game/levels/level_ui.h"
#include "game/levels/levels_data.h"

#include <string>

namespace ZENKTOOLS::LevelManagement {

class LevelManager : public engine::Behaviour {
  VESK_TYPE(LevelManager, engine::Behaviour)
  static void RegisterType();

  engine::Ref<LevelsData> levelsData;
  bool triggerStartOnAwake = false;
  engine::Hook<> onLevelStart;
  engine::Hook<> onLevelFinished;
  engine::Hook<> onLevelFailed;
  engine::Ref<LevelUI> levelStartUI;     // optional
  engine::Ref<LevelUI> levelFailedUI;    // optional
  engine::Ref<LevelUI> levelFinishedUI;  // optional
  std::string levelsTemplatesPath;       // configuration only
  engine::Ref<Level> currentLevel;       // the level made from the current record's template

  void OnCreate() override;

  // Clamped by the level list.
  virtual void SetCurrentLevelIndex(int index);
  // Raises onLevelStart, starts the level and pauses time (time scale 0).
  virtual void StartLevel();
  virtual void FinishLevel();
  virtual void LevelFailed();
  // Reloads the active scene through ZenkSceneManager.
  virtual void RestartLevel();
  // Moves to the next record, unlocks it and loads the menu through ZenkSceneManager.
  virtual void LoadNextLevel();
  // Destroys every Level on this object and its active descendants.
  virtual void DestroyAllLevels();
};

}  // namespace ZENKTOOLS::LevelManagement
