/*
 * Gives the meta registry the SceneType names with their values; a new enumerator needs its entry
 * here too.
 */
#include "game/core/scene_type.h"

#include "engine/core/type_builder.h"

namespace ZENKTOOLS::LevelManagement {

void RegisterSceneType() {
  engine::RegisterEnum<SceneType>(
      "SceneType", {{"MainMenu", SceneType::MainMenu},
                    {"Gameplay", SceneType::Gameplay}});
}

}  // namespace ZENKTOOLS::LevelManagement
