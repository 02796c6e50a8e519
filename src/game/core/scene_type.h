#pragma once
// Build indices of the toolkit's two named scenes (the mini-game's index 2 has no name here).
namespace ZENKTOOLS::LevelManagement {

enum class SceneType { MainMenu = 0, Gameplay = 1 };
void RegisterSceneType();

}  // namespace ZENKTOOLS::LevelManagement
