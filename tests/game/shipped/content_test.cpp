// The shipped content as a whole: every file is well-formed against the registered types, every
// sound a scene can name is generated, and each scene of the build list loads and runs.
#include "engine/audio/audio_clip.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/scene_checker.h"
#include "game/register_game_types.h"
#include "shipped_world.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <set>

namespace shipped_test {
namespace {

namespace fs = std::filesystem;

bool IsContent(const fs::path& p) {
  const std::string name = p.filename().string();
  return name == "build.yaml" || name.ends_with(".scene.yaml") || name.ends_with(".template.yaml") ||
         name.ends_with(".asset.yaml");
}

TEST(ShippedContent, EveryFilePassesTheCheck) {
  engine::EngineRuntime::RegisterTypes();
  vesk::RegisterGameTypes();
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(AssetRoot())) {
    if (!entry.is_regular_file() || !IsContent(entry.path())) continue;
    ++files;
    for (const engine::LoadError& e : engine::SceneChecker::Check(entry.path(), AssetRoot()))
      ADD_FAILURE() << e.ToString();
  }
  EXPECT_GT(files, 0);
}

// Scenes name clips as data assets; each must name a sound of the manifest, and every sound of
// the manifest has its asset and was generated into this build.
TEST(ShippedContent, EverySoundIsGeneratedAndReachable) {
  const YAML::Node manifest = YAML::LoadFile((AssetRoot() / "sounds.yaml").string());
  std::set<std::string> files;
  for (const YAML::Node& s : manifest["sounds"]) {
    const auto name = s["name"].as<std::string>(), file = s["file"].as<std::string>();
    files.insert(file);
    EXPECT_TRUE(fs::exists(engine::AudioClip::soundRoot() / file)) << file << " was not generated";
    EXPECT_TRUE(fs::exists(AssetRoot() / "audio" / (name + ".asset.yaml"))) << name << " has no clip asset";
  }
  for (const auto& entry : fs::directory_iterator(AssetRoot() / "audio")) {
    const YAML::Node clip = YAML::LoadFile(entry.path().string());
    EXPECT_EQ(clip["type"].as<std::string>(), "AudioClip") << entry.path();
    EXPECT_TRUE(files.contains(clip["file"].as<std::string>())) << entry.path() << " names a sound nobody makes";
  }
}

// Each scene loads as it ships and runs 10 s without one error line.
TEST(ShippedContent, EachSceneLoadsAndRuns) {
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    engine::SettingsStore store = engine::SettingsStore::InMemory();
    ShippedWorld w(store);
    ASSERT_TRUE(w.failure.empty()) << w.failure;
    ASSERT_TRUE(w.Open(index)) << w.failure;
    EXPECT_EQ(w.ActiveIndex(), index);
    w.StepSeconds(10);
    EXPECT_EQ(w.ActiveIndex(), index) << "nothing left the scene by itself";
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  }
}

}  // namespace
}  // namespace shipped_test
