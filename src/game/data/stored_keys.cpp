/*
 * Builds each level's two key names around its position: 2 gives "leVEl2UNLOCked" and
 * "leVEl2COMPLEteD".
 */
#include "game/data/stored_keys.h"

namespace vesk {

std::string StoredKeys::LevelUnlocked(int levelIndex) { return "leVEl" + std::to_string(levelIndex) + "UNLOCked"; }
std::string StoredKeys::LevelCompleted(int levelIndex) { return "leVEl" + std::to_string(levelIndex) + "COMPLEteD"; }

}  // namespace vesk
