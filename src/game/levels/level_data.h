#pragma once
// One entry of the level list: presentation, the template played for it, progress flags and
// scores. Records live inside the shared level list and are changed in place during a run.
#include "engine/core/ref.h"
#include "engine/core/type_of.h"
#include "engine/scene/template.h"
#include "game/levels/level_type.h"

#include <string>

namespace ZENKTOOLS::LevelManagement {

struct LevelData {
  VESK_RECORD(LevelData)

  LevelData() = default;
  // Scores start at 0 and the level is not completed.
  LevelData(std::string name, std::string description, ZENKTOOLS::LevelManagement::LevelType levelType,
            std::string icon, bool isUnlocked, engine::Ref<engine::Template> levelTemplate);

  std::string levelName;
  ZENKTOOLS::LevelManagement::LevelType levelType = ZENKTOOLS::LevelManagement::LevelType::Default;
  std::string description;
  std::string icon;  // sprite name
  bool isUnlocked = false;
  bool hasCompleted = false;
  engine::Ref<engine::Template> levelTemplate;  // a tree whose root carries a Level
  int currentScore = 0;
  int highScore = 0;

  [[nodiscard]] const std::string& LevelName() const { return levelName; }
  [[nodiscard]] ZENKTOOLS::LevelManagement::LevelType LevelType() const { return levelType; }
  [[nodiscard]] const std::string& Description() const { return description; }
  [[nodiscard]] const std::string& Icon() const { return icon; }
  [[nodiscard]] bool IsUnlocked() const { return isUnlocked; }
  [[nodiscard]] bool HasCompleted() const { return hasCompleted; }
  [[nodiscard]] const engine::Ref<engine::Template>& LevelTemplate() const { return levelTemplate; }
  [[nodiscard]] int Score() const { return currentScore; }
  [[nodiscard]] int HighScore() const { return highScore; }

  void Unlock(bool active) { isUnlocked = active; }
  void Complete(bool active) { hasCompleted = active; }
  // Keeps the best score: a lower value only changes the last attempt's score.
  void SetScore(int value);
  // Unconditional, so it may lower the best score.
  void SetHighScore(int value) { highScore = value; }
};

void RegisterLevelData();

}  // namespace ZENKTOOLS::LevelManagement
