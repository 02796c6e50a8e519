#pragma once
// Small navigation worlds built in code: boxes as floors and walls, a fresh cache folder.
#include "engine/core/transform.h"
#include "engine/nav/nav_area.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation_system.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace nav_tests {

class NavTest : public ::testing::Test {
 protected:
  NavTest()
      : cacheDir(std::filesystem::temp_directory_path() /
                 ("vesk_nav_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(::getpid()))),
        nav(w->AddSystem<engine::NavigationSystem>(cacheDir)) {
    std::filesystem::remove_all(cacheDir);
  }
  ~NavTest() override { std::filesystem::remove_all(cacheDir); }

  engine::GameObject& Box(const char* name, glm::vec3 center, glm::vec3 size, const char* area = "Walkable") {
    engine::GameObject& o = w.Make(name);
    o.transform().SetPosition(center);
    auto& s = o.AddComponent<engine::NavMeshSource>();
    s.size = size;
    s.area = area;
    return o;
  }
  // 20 x 20 m with its top at y = 0.
  void Floor() { Box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}); }
  // Along z from -10 to 2 at x = 0, 0.4 m thick: a route from x < 0 to x > 0 goes round z = 2.
  void Wall() { Box("Wall", {0, 1, -4}, {0.4f, 2, 12}); }
  void Build() { ASSERT_TRUE(nav.Build(w.world(), settings)); }

  testing_support::TestWorld w;
  std::filesystem::path cacheDir;
  engine::NavigationSystem& nav;
  engine::NavMeshBuildSettings settings;  // radius 0.5, height 2, climb 0.4, slope 45
};

}  // namespace nav_tests
