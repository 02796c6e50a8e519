#pragma once
// The game's own stored keys, besides the toolkit's settings keys (ZenkKeys). The strings,
// capitalisation included, are the on-device format.
//
// Undecorated keys are read and written with the settings store's own operations; the level
// keys are bool keys given to ZenkPlayerPrefs, which decorates them ("bOOlleVEl2UNLOCkedbOOl").
#include <string>
#include <string_view>

namespace vesk {

class StoredKeys {
 public:
  StoredKeys() = delete;

  // Undecorated: int 0..4, the selected difficulty; missing reads 0.
  static constexpr std::string_view kDifficultyLevel = "difficultyLevel";
  // Undecorated: float, look sensitivity; missing means half the sensitivity slider's maximum.
  static constexpr std::string_view kSensitivity = "sensitivity";
  // Undecorated: float, music volume; missing means half the music slider's maximum.
  static constexpr std::string_view kMusic = "music";

  // "leVEl{0}UNLOCked" and "leVEl{0}COMPLEteD": {0} is the level's position in the level list,
  // counted from 0, in decimal without leading zeros.
  [[nodiscard]] static std::string LevelUnlocked(int levelIndex);
  [[nodiscard]] static std::string LevelCompleted(int levelIndex);
};

}  // namespace vesk
