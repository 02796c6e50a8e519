/*
 * Checks how layer names map to layer numbers and how names combine into bit masks. The name table
 * is static state that all the tests share. The last test loads nothing valid itself, so it needs
 * "Player" to have been put at 8 earlier in the process.
 */
#include "engine/physics/layer_mask.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(LayerMaskTest, NamesComeFromTheConfigFile) {
  ASSERT_TRUE(engine::LayerMask::LoadNames(engine::LayerMask::DefaultNamesFile()));
  EXPECT_EQ(engine::LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(engine::LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(engine::LayerMask::NameToLayer("Player"), 8);
  EXPECT_EQ(engine::LayerMask::NameToLayer("No Such Layer"), -1);
  EXPECT_EQ(engine::LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(engine::LayerMask::LayerToName(8), "Player");
  EXPECT_EQ(engine::LayerMask::LayerToName(3), "");
  EXPECT_EQ(engine::LayerMask::LayerToName(32), "");
  EXPECT_EQ(engine::LayerMask::GetMask("Default", "Player"), 1 | (1 << 8));
  // An unknown name adds no bit, so the result is the Player bit alone, 256.
  EXPECT_EQ(engine::LayerMask::GetMask("Player", "No Such Layer"), 1 << 8);
}

TEST(LayerMaskTest, TheTopLayerMakesANegativeMask) {
  engine::LayerMask::SetLayerName(31, "Top");
  EXPECT_EQ(engine::LayerMask::GetMask("Top"), static_cast<int>(0x80000000u));
  // An empty name clears the slot, which keeps "Top" out of the shared table afterwards.
  engine::LayerMask::SetLayerName(31, "");
  EXPECT_EQ(engine::LayerMask::NameToLayer("Top"), -1);
}

TEST(LayerMaskTest, ABrokenFileLeavesTheNamesAlone) {
  const auto dir = std::filesystem::temp_directory_path() / "vesk_layer_mask_test";
  std::filesystem::create_directories(dir);
  const auto file = dir / "layers.yaml";
  // In turn: text that does not parse, "layers" holding a number, and no "layers" key.
  for (const char* text : {"layers: [unclosed", "layers: 3", "other: {}"}) {
    std::ofstream(file) << text;
    EXPECT_FALSE(engine::LayerMask::LoadNames(file)) << text;
    EXPECT_EQ(engine::LayerMask::NameToLayer("Player"), 8) << text;
  }
  EXPECT_FALSE(engine::LayerMask::LoadNames(dir / "missing.yaml"));
  std::filesystem::remove_all(dir);
}

}  // namespace
