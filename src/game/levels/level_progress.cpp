/*
 * Copies the unlocked and completed flags between the level list and the player preferences, keyed
 * by position. Reordering the list therefore moves stored progress to other levels, and after one
 * Save the stored flags override the configured ones.
 */
#include "game/levels/level_progress.h"

#include "game/data/stored_keys.h"
#include "game/data/zenk_player_prefs.h"

namespace vesk {

using ZENKTOOLS::DataManagement::ZenkPlayerPrefs;

void LevelProgress::Load(ZENKTOOLS::LevelManagement::LevelsData& data) {
  auto& levels = data.Levels();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int index = static_cast<int>(i);
    const std::string unlocked = StoredKeys::LevelUnlocked(index);
    // HasBool separates a stored false, which locks the level, from no entry.
    if (ZenkPlayerPrefs::HasBool(unlocked)) levels[i].Unlock(ZenkPlayerPrefs::LoadBool(unlocked));
    const std::string completed = StoredKeys::LevelCompleted(index);
    if (ZenkPlayerPrefs::HasBool(completed)) levels[i].Complete(ZenkPlayerPrefs::LoadBool(completed));
  }
}

void LevelProgress::Save(ZENKTOOLS::LevelManagement::LevelsData& data) {
  const auto& levels = data.Levels();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int index = static_cast<int>(i);
    ZenkPlayerPrefs::SaveBool(levels[i].IsUnlocked(), StoredKeys::LevelUnlocked(index));
    ZenkPlayerPrefs::SaveBool(levels[i].HasCompleted(), StoredKeys::LevelCompleted(index));
  }
}

}  // namespace vesk
