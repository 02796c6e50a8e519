// Replays the fuzzer's corpus (seeds and every crash it found) through the loader: each file
// as a scene, a template and a data asset. Errors are expected; crashes and sanitizer reports are not.
#include "engine/scene/scene_checker.h"
#include "fuzz/fuzz_types.h"
#include "scene_test_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace scene_test {
namespace {

TEST(SceneCorpus, EveryCorpusFileLoadsOrFailsCleanly) {
  RegisterTestTypes();
  fuzz_types::Register();
  const std::filesystem::path fuzz = std::filesystem::path(VESK_SOURCE_DIR) / "fuzz";
  const std::filesystem::path dir = fuzz / "corpus" / "scene_loader";
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    bool cleanOnce = false;
    for (const char* kind : {"corpus.scene.yaml", "corpus.template.yaml", "corpus.asset.yaml"}) {
      const engine::LoadErrors errors = engine::SceneChecker::CheckText(text.str(), kind, fuzz / "assets");
      for (const auto& e : errors) EXPECT_FALSE(e.reason.empty()) << entry.path();
      cleanOnce = cleanOnce || errors.empty();
    }
    // Seeds (unlike the crashes found later, and the seeds made to reach the limits) are valid
    // content of one kind or another.
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("crash-") && !name.starts_with("refused-") && name != "build.yaml") {
      EXPECT_TRUE(cleanOnce) << name;
    }
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace scene_test
