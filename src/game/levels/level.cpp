/*
 * Passes an outcome on in two stages: the level's own hook first, then the matching call on the
 * level manager, looked up at that moment.
 */
#include "game/levels/level.h"

#include "engine/core/ref.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/levels/level_manager.h"

namespace ZENKTOOLS::LevelManagement {

namespace {

// Any LevelManager, including the game's derived one; an empty Ref when none is loaded.
engine::Ref<LevelManager> FindLevelManager(const engine::Component& from) {
  return from.world().FindObjectOfType<LevelManager>();
}

}  // namespace

// Does not report to the manager: LevelManager::StartLevel calls this method, so calling back
// would recurse without end.
void Level::StartLevel() { onLevelStart.Invoke(); }

void Level::FinishLevel() {
  onLevelFinished.Invoke();
  // The call is virtual, so a derived manager's own FinishLevel runs.
  FindLevelManager(*this)->FinishLevel();
}

void Level::LevelFailed() {
  onLevelFailed.Invoke();
  FindLevelManager(*this)->LevelFailed();
}

void Level::RegisterType() {
  engine::Register<Level>()
      .Field("onLevelStart", &Level::onLevelStart)
      .Field("onLevelFinished", &Level::onLevelFinished)
      .Field("onLevelFailed", &Level::onLevelFailed)
      .Method("StartLevel", &Level::StartLevel)
      .Method("FinishLevel", &Level::FinishLevel)
      .Method("LevelFailed", &Level::LevelFailed);
}

}  // namespace ZENKTOOLS::LevelManagement
