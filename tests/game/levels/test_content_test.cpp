// The test scenes, templates and level list load cleanly against the game's registered types
// (what `vesk --check FILE --assets tests/game/assets` reports once the game types are in vesk).
#include "engine/scene/scene_checker.h"
#include "game/levels/register_types.h"
#include "levels_world.h"

#include <gtest/gtest.h>

namespace levels_test {
namespace {

TEST(TestContentTest, EveryTestFileChecksWithoutErrors) {
  vesk::RegisterGameLevelsTypes();
  const char* files[] = {
      "build.yaml",
      "data/levels.asset.yaml",
      "templates/level_a.template.yaml",
      "templates/level_b.template.yaml",
      "templates/level_button.template.yaml",
      "templates/level_panel.template.yaml",
      "templates/scene_manager.template.yaml",
      "scenes/menu.scene.yaml",
      "scenes/gameplay.scene.yaml",
      "scenes/minigame.scene.yaml",
  };
  for (const char* file : files) {
    const engine::LoadErrors errors = engine::SceneChecker::Check(TestAssetRoot() / file, TestAssetRoot());
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    EXPECT_TRUE(errors.empty()) << file << ":\n" << all;
  }
}

TEST(TestContentTest, TheLevelListHoldsFortyRecordsWithTheFirstOfEachGroupUnlocked) {
  auto store = engine::SettingsStore::InMemory();
  LevelsWorld w(store);
  auto& levels = w.Levels().Levels();
  ASSERT_EQ(levels.size(), 40u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].IsUnlocked(), i == 0 || i == 7 || i == 26) << i;
    EXPECT_FALSE(levels[i].HasCompleted()) << i;
    EXPECT_TRUE(levels[i].LevelTemplate()) << i;
    EXPECT_EQ(levels[i].LevelName(), "Level " + std::to_string(i + 1));
  }
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace
}  // namespace levels_test
