/*
 * Fills a level record and updates its scores, the best one only ever rising through SetScore.
 */
#include "game/levels/level_data.h"

#include "engine/core/type_builder.h"

namespace ZENKTOOLS::LevelManagement {

// Inside the parentheses, names such as levelType and icon mean the parameters, which hide the
// members they initialize.
LevelData::LevelData(std::string name, std::string description, ZENKTOOLS::LevelManagement::LevelType levelType,
                     std::string icon, bool isUnlocked, engine::Ref<engine::Template> levelTemplate)
    : levelName(std::move(name)),
      levelType(levelType),
      description(std::move(description)),
      icon(std::move(icon)),
      isUnlocked(isUnlocked),
      levelTemplate(std::move(levelTemplate)) {}

void LevelData::SetScore(int value) {
  currentScore = value;
  // With a best of 2, a score of 3 raises the best to 3; a following 1 leaves it at 3 and changes
  // only the current score.
  if (highScore < value) highScore = value;
}

void RegisterLevelData() {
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
}

}  // namespace ZENKTOOLS::LevelManagement
