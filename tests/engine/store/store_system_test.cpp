#include "engine/store/store_system.h"

#include "support/test_world.h"

#include <gtest/gtest.h>

namespace {

TEST(StoreSystemTest, GameCodeReachesTheWorldsStoreAndOutlivesTheWorld) {
  auto store = engine::SettingsStore::InMemory();
  {
    testing_support::TestWorld w;
    w->AddSystem<engine::StoreSystem>(store);
    engine::StoreSystem::Current().SetInt("level", 3);
    w.Step();
  }
  // A new world on the same store (a restart of the game) sees what the first one wrote.
  testing_support::TestWorld again;
  again->AddSystem<engine::StoreSystem>(store);
  EXPECT_EQ(engine::StoreSystem::Current().GetInt("level"), 3);
  EXPECT_EQ(&engine::StoreSystem::Current(), &store);
}

TEST(StoreSystemTest, WithoutAStoreGameCodeGetsAnInMemoryOne) {
  testing_support::TestWorld w;
  engine::StoreSystem::Current().SetString("k", "v");
  EXPECT_EQ(engine::StoreSystem::Current().GetString("k"), "v");
  EXPECT_FALSE(engine::StoreSystem::Current().persistent());
}

}  // namespace
