/*
 * Keeps the current index inside the list and unlocks records by position.
 */
#include "game/levels/levels_data.h"

#include "engine/core/type_builder.h"

#include <algorithm>

namespace ZENKTOOLS::LevelManagement {

void LevelsData::SetCurrentLevelIndex(int index) {
  const int last = static_cast<int>(levels.size()) - 1;
  // For 3 levels, 5 becomes 2 and -1 becomes 0. An empty list gives last = -1, an upper bound
  // below 0 that std::clamp must not receive.
  currentLevelIndex_ = last < 0 ? 0 : std::clamp(index, 0, last);
}

void LevelsData::UnlockLevel(int index) {
  // Checked before the cast to unsigned; at() covers the upper end.
  if (index < 0) throw std::out_of_range("UnlockLevel: negative level index");
  levels.at(static_cast<std::size_t>(index)).Unlock(true);
}

void LevelsData::RegisterType() {
  engine::Register<LevelsData>()
      .Field("levels", &LevelsData::levels)
      .Method("SetCurrentLevelIndex", &LevelsData::SetCurrentLevelIndex)
      .Method("UnlockLevel", &LevelsData::UnlockLevel);
}

}  // namespace ZENKTOOLS::LevelManagement
