#include "game/levels/level_data.h"

namespace ZENKTOOLS::LevelManagement {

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
  if (highScore < value) highScore = value;
}

}  // namespace ZENKTOOLS::LevelManagement
