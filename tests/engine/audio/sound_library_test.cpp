// The default sound library reads the manifest beside whatever sound folder the game uses, so a
// game installed elsewhere (or a build tree moved away) still finds its sounds' list.
#include "engine/audio/register_types.h"
#include "engine/audio/sound_library.h"
#include "support/test_world.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct SoundLibraryTest : ::testing::Test {
  SoundLibraryTest() {
    engine::RegisterAudioTypes();
    built = engine::AudioClip::soundRoot();
    dir = fs::temp_directory_path() / ("vesk_sounds_" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets" / "sounds");
  }
  ~SoundLibraryTest() override {
    engine::AudioClip::SetSoundRoot(built);
    fs::remove_all(dir);
  }
  testing_support::TestWorld w;
  fs::path built, dir;
};

TEST_F(SoundLibraryTest, TheManifestIsFoundBesideTheSoundFolder) {
  // The build's own: the manifest was copied beside the generated sounds.
  auto own = engine::SoundLibrary::LoadDefault();
  ASSERT_TRUE(own) << "no manifest beside " << built;
  ASSERT_FALSE(own->entries().empty());
  EXPECT_NE(own->Find("key_beep"), nullptr);

  // A folder laid out like an installed game's: one sound, its own manifest.
  fs::copy_file(built / own->entries().front().file, dir / "assets" / "sounds" / "only.wav");
  std::ofstream(dir / "assets" / "sounds.yaml") << "sounds:\n  - {name: only, file: only.wav, length: 0.2}\n";
  for (const fs::path& root : {dir / "assets" / "sounds", dir / "assets" / "sounds" / ""}) {
    SCOPED_TRACE(root.string());
    engine::AudioClip::SetSoundRoot(root);
    auto lib = engine::SoundLibrary::LoadDefault();
    ASSERT_TRUE(lib);
    ASSERT_EQ(lib->entries().size(), 1u);
    EXPECT_NE(lib->Find("only"), nullptr) << "read from the new folder";
    EXPECT_EQ(lib->Find("key_beep"), nullptr) << "the build's manifest is not read";
  }
  EXPECT_TRUE(w.log().errors().empty());

  engine::AudioClip::SetSoundRoot(dir / "nowhere" / "sounds");
  EXPECT_EQ(engine::SoundLibrary::LoadDefault(), nullptr) << "no manifest there";
  EXPECT_EQ(w.log().errors().size(), 1u) << "one error naming it";
}

}  // namespace
