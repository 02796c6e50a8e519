#pragma once
// The root component of every level template. Its hooks are the level's own configuration; the
// outcome is always reported on to the level manager of the loaded scenes, hooks or not.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"

namespace ZENKTOOLS::LevelManagement {

class Level : public engine::Behaviour {
  VESK_TYPE(Level, engine::Behaviour)
  static void RegisterType();

  // Raises onLevelStart.
  virtual void StartLevel();
  // Raises onLevelFinished, then the level manager's FinishLevel (a missing manager is logged).
  virtual void FinishLevel();
  // Raises onLevelFailed, then the level manager's LevelFailed.
  virtual void LevelFailed();

 protected:
  engine::Hook<> onLevelStart;
  engine::Hook<> onLevelFinished;
  engine::Hook<> onLevelFailed;
};

}  // namespace ZENKTOOLS::LevelManagement
