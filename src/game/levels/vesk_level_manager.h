#pragma once
// The gameplay scene's level manager: the toolkit manager plus stored progress, analytics
// ("Level {n} Started/Finished/Failed/Restarted", n counted from 1), the player's control and the
// game's scene flow through VeskSceneManager.
//
// The 40 levels form three groups, indices 0-6, 7-25 and 26-39; "next level" continues inside a
// group and returns to the menu after a group's last level.
#include "game/levels/level_manager.h"

#include <string_view>

namespace vesk {

class VeskLevelManager : public ZENKTOOLS::LevelManagement::LevelManager {
  VESK_TYPE(VeskLevelManager, ZENKTOOLS::LevelManagement::LevelManager)
  static void RegisterType();

  static constexpr int kLastLevelOfFirstGroup = 6;
  static constexpr int kLastLevelOfSecondGroup = 25;
  static constexpr int kLevelCount = 40;

  // Applies the stored flags, then creates and (if configured) starts the level.
  void OnCreate() override;
  // Also when the scene unloads: progress is saved.
  void OnDisable() override;

  // Sends "Level {n} Started", raises the hooks and runs time at scale 1.
  void StartLevel() override;
  // Marks the level completed, unlocks the next one (if the list has one) and saves.
  void FinishLevel() override;
  // Changes no flag but saves them all.
  void LevelFailed() override;
  // Shows the loading screen for the gameplay scene with the same level.
  void RestartLevel() override;
  // Shows the loading screen for the next level of the group, or for the menu after a group's
  // last level (and after the last record of the list).
  void LoadNextLevel() override;

  // The current record's score; not stored.
  void SetStar(int value);
  [[nodiscard]] ZENKTOOLS::LevelManagement::LevelData& CurrentLevelData() { return levelsData->CurrentLevel(); }
  void SaveLevelData();
  void LoadLevelData();

 private:
  // "Level {n} <what>" with n = current index + 1.
  void SendLevelEvent(std::string_view what) const;
  // Through the first-person kit; nothing when the scene has no player.
  static void DisablePlayer();
};

}  // namespace vesk
