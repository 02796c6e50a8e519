/*
 * Checks what the type registry knows about the two settings components and that a registered
 * method can be called through an event binding. The first test compares field lists and looks up
 * methods by name without building a world. The second builds a small panel, finds a method in the
 * registry, binds it to a hook with a fixed argument and invokes it to step a level past its end.
 */
#include "game/data/register_types.h"

#include "data_world.h"
#include "engine/core/hook.h"
#include "engine/core/type_info.h"
#include "game/data/zenk_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the registered order, so comparing the result with a list catches a moved, missing or
// doubled field.
std::vector<std::string> FieldNames(const engine::TypeInfo& t) {
  std::vector<std::string> out;
  for (const auto& f : t.fields) out.push_back(f.name);
  return out;
}

TEST(GameDataRegistrationTest, ScenesSeeEveryFieldInDeclarationOrderAndEveryOperation) {
  vesk::RegisterGameDataTypes();
  vesk::RegisterGameDataTypes();  // idempotent
  const auto& registry = engine::TypeRegistry::Instance();

  const engine::TypeInfo* zenk = registry.Find("ZenkSettings");
  ASSERT_NE(zenk, nullptr);
  EXPECT_TRUE(zenk->isComponent);
  EXPECT_EQ(FieldNames(*zenk),
            (std::vector<std::string>{"soundToggle", "musicToggle", "shadowToggle", "graphicsSettings",
                                      "controlSettings", "graphicsLevel", "enableShadows", "controlsType",
                                      "enableMusic", "enableSound"}));
  // Scene files name these methods as text in their event bindings, so a renamed or dropped one
  // would break them without a compile error.
  for (const char* m : {"LoadSettingData", "SaveSettingsData", "SyncData", "SyncUI", "UseShadows", "UseMusic",
                        "UseSound", "SetGraphicsLevel", "IncreaseGraphicsLevel", "DecreaseGraphicsLevel",
                        "SetControlsType", "IncreaseControlType", "DecreaseControlType"})
    EXPECT_NE(zenk->FindMethod(m), nullptr) << m;

  const engine::TypeInfo* game = registry.Find("GameSettings");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(FieldNames(*game), (std::vector<std::string>{"sensitivity", "music"}));
  EXPECT_NE(game->FindMethod("SetSensitivity"), nullptr);
  EXPECT_NE(game->FindMethod("SetMusic"), nullptr);
}

TEST(GameDataRegistrationTest, AStepOperationBoundWithAFixedArgumentWrapsTheLevel) {
  auto store = engine::SettingsStore::InMemory();
  data_testing::DataWorld world{store};
  engine::GameObject& panel = world.Inactive("Settings");
  auto& settings = panel.AddComponent<ZENKTOOLS::DataManagement::ZenkSettings>();
  engine::GameObject& graphics = world.w.Make("Graphics", &panel);
  // The number of children sets the number of levels: with three, the range is 0 to 2, and a step
  // of 1 up from 2 lands on 0.
  for (int i = 0; i < 3; ++i) world.w.Make("G" + std::to_string(i), &graphics);
  settings.graphicsSettings = &graphics;
  panel.SetActive(true);

  const engine::MethodInfo* up = engine::TypeRegistry::Instance().Find("ZenkSettings")->FindMethod("IncreaseGraphicsLevel");
  engine::Hook<> click;
  // The hook passes no argument of its own, so the step of 1 has to come from the binding.
  click.AddBinding({engine::Ref<engine::Object>(&settings), up, engine::Value(1), "IncreaseGraphicsLevel(1)"});
  click.Invoke();  // 2 -> 0
  EXPECT_EQ(settings.graphicsLevel, 0);
  click.Invoke();
  EXPECT_EQ(settings.graphicsLevel, 1);
  EXPECT_TRUE(world.w.log().errors().empty());
}

}  // namespace
