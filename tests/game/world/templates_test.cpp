// Every shipped world template builds, resolves and starts without an error.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/world/drawer.h"
#include "game_world.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace world_test {
namespace {

TEST(WorldTemplatesTest, EveryTemplateLoadsAndRunsCleanly) {
  const auto folder = std::filesystem::path(VESK_SOURCE_DIR) / "assets/templates/world";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    GameWorld w;
    ASSERT_TRUE(w.Load("objects:\n  - name: Main Camera\n    tag: MainCamera\n    components: [{type: Camera}]\n"
                       "  - template: templates/world/" + name + "\n"))
        << w.failure;
    w.Step(30);
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  }
}

// The drawer's clips move its box along its depth only: it stays at the height the template
// gives it, so it can stand on furniture and be reached, closed and open.
TEST(WorldTemplatesTest, TheDrawerSlidesOutAtItsOwnHeight) {
  GameWorld w;
  ASSERT_TRUE(w.Load("objects:\n  - template: templates/world/drawer.template.yaml\n    name: Drawer\n")) << w.failure;
  w.Step(2);
  engine::GameObject* box = w.Find("/Drawer/Box");
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->transform().localPosition().y, 0.6f, 1e-4f);
  EXPECT_NEAR(box->transform().localPosition().z, 0.f, 1e-4f);
  w.Find("/Drawer")->GetComponent<vesk::Drawer>()->Open();
  w.Step(60);
  EXPECT_NEAR(box->transform().localPosition().y, 0.6f, 1e-4f);
  EXPECT_NEAR(box->transform().localPosition().z, 0.4f, 1e-3f) << "slid out";
}

}  // namespace
}  // namespace world_test
