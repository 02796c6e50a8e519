// Every shipped world template builds, resolves and starts without an error.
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

}  // namespace
}  // namespace world_test
