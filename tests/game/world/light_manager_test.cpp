/*
 * Checks how the light manager turns a level number into the intensity and range of the light on
 * its own object, including when that object is hidden and shown again and when the light is added
 * after the manager.
 */
#include "game/world/light_manager.h"

#include "engine/render/light.h"
#include "game/world/register_types.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace {

struct LightFixture : ::testing::Test {
  LightFixture() {
    vesk::RegisterGameWorldTypes();
    auto& o = w.Make("PlayerLight");
    light = &o.AddComponent<engine::Light>();
    // Neither starting value belongs to a level used in the tests, so the first `SetLightLevel`
    // has to change both.
    light->intensity = 1;
    light->range = 10;
    manager = &o.AddComponent<vesk::LightManager>();
  }
  testing_support::TestWorld w;
  engine::Light* light = nullptr;
  vesk::LightManager* manager = nullptr;
};

// Called before the manager's first frame, as the clown's first frame may be.
TEST_F(LightFixture, EachLevelSizesTheLightAndOthersLeaveItAlone) {
  struct Case {
    int level;
    float intensity;
    float range;
  };
  // The cases share one light, so their order matters: 5, -1 and 1000 expect the 1.4 and 18 that
  // level 4 has just set.
  const Case cases[] = {{0, 1.8f, 45}, {1, 1.8f, 45}, {2, 1.8f, 36}, {3, 1.4f, 27},
                        {4, 1.4f, 18}, {5, 1.4f, 18}, {-1, 1.4f, 18}, {1000, 1.4f, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    manager->SetLightLevel(c.level);
    EXPECT_FLOAT_EQ(light->intensity, c.intensity);
    EXPECT_FLOAT_EQ(light->range, c.range);
  }
}

TEST_F(LightFixture, HiddenAndShownAgainTheLightKeepsTheLastLevel) {
  manager->SetLightLevel(3);
  manager->EnableLight(false);
  EXPECT_FALSE(manager->gameObject().activeSelf());
  // Level 7 arrives while the object is hidden and has no size of its own, so the values of level
  // 3 come back with the light.
  manager->SetLightLevel(7);
  manager->EnableLight(true);
  EXPECT_TRUE(manager->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(light->intensity, 1.4f);
  EXPECT_FLOAT_EQ(light->range, 27.f);
}

// The light may also come onto the object after the manager: it is found when first needed.
TEST(LightManagerOrder, ALightAddedAfterTheManagerIsFoundOnUse) {
  vesk::RegisterGameWorldTypes();
  testing_support::TestWorld w;
  auto& o = w.Make("PlayerLight");
  auto& manager = o.AddComponent<vesk::LightManager>();
  EXPECT_FALSE(manager.pointLight);
  auto& light = o.AddComponent<engine::Light>();
  manager.SetLightLevel(4);
  EXPECT_EQ(manager.pointLight.get(), &light);
  EXPECT_FLOAT_EQ(light.range, 18.f);
  EXPECT_TRUE(w.log().errors().empty());
}

}  // namespace
