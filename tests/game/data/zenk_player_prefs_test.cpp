/*
 * Checks the names and types under which ZenkPlayerPrefs keeps its values in the settings store,
 * and what it reads back. A typed save puts the tag of its type before and after the caller's key,
 * and the matching Load and Has look under that same decorated name. The calls take no store
 * argument: they act on the one the current DataWorld was built on, so each test builds a world
 * before its first call. The tests then read or write that store directly by raw entry name. The
 * last two replace the world, and in one case the store object too, to show that saved values
 * carry over.
 */
#include "game/data/zenk_player_prefs.h"

#include "data_world.h"
#include "engine/store/store_system.h"
#include "game/data/stored_keys.h"
#include "game/data/zenk_keys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using ZENKTOOLS::DataManagement::ZenkKeys;
using ZENKTOOLS::DataManagement::ZenkPlayerPrefs;
using Prefs = ZenkPlayerPrefs;

class ZenkPlayerPrefsTest : public ::testing::Test {
 protected:
  // Declared before the world that is built on it, so it is constructed first and destroyed last.
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  data_testing::DataWorld world{store};
};

enum class Kind { Int, Float, String };

// One save call and the raw entry it must produce. The call is held as a function so that it runs
// inside the loop, after the store has been emptied.
struct SaveCase {
  const char* what;
  std::function<void()> save;
  std::string entry;  // the raw store key expected
  Kind kind;
  std::string undecorated;  // must stay absent
};

// SaveInt(1, "controlsType") must give InTEgeR + controlsType + InTEgeR. An empty key is legal and
// leaves the tag twice in a row.
TEST_F(ZenkPlayerPrefsTest, EverySaveWritesOneEntryUnderTheTagBeforeAndAfterTheKey) {
  const SaveCase cases[] = {
      {"bool true", [] { Prefs::SaveBool(true, "useSOunD"); }, "bOOluseSOunDbOOl", Kind::Int, "useSOunD"},
      {"int", [] { Prefs::SaveInt(1, "controlsType"); }, "InTEgeRcontrolsTypeInTEgeR", Kind::Int, "controlsType"},
      {"float", [] { Prefs::SaveFloat(0.25f, "gamma"); }, "flOaTgammaflOaT", Kind::Float, "gamma"},
      {"string", [] { Prefs::SaveString("Bob", "name"); }, "StRingnameStRing", Kind::String, "name"},
      {"empty key", [] { Prefs::SaveInt(7, ""); }, "InTEgeRInTEgeR", Kind::Int, ""},
      {"empty bool key", [] { Prefs::SaveBool(false, ""); }, "bOOlbOOl", Kind::Int, ""},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the entries of earlier rows would add up and the size check below would fail
    // from the second row on.
    store.DeleteAll();
    c.save();
    EXPECT_EQ(store.size(), 1u);
    EXPECT_TRUE(store.HasKey(c.entry));
    // The rows with an empty caller key have no undecorated name to look for.
    if (!c.undecorated.empty()) {
      EXPECT_FALSE(store.HasKey(c.undecorated));
    }
    // The fallbacks differ from what the rows save, so a missing entry cannot pass. Int rows need
    // just some value other than -99, while a new float or string row has to save 0.25 or Bob to
    // fit these comparisons.
    switch (c.kind) {
      case Kind::Int: EXPECT_NE(store.GetInt(c.entry, -99), -99); break;
      case Kind::Float: EXPECT_EQ(store.GetFloat(c.entry, -99.f), 0.25f); break;
      case Kind::String: EXPECT_EQ(store.GetString(c.entry, "?"), "Bob"); break;
    }
  }
}

TEST_F(ZenkPlayerPrefsTest, BoolsAreIntEntriesOneAndZeroAndAnyNonZeroIntReadsTrue) {
  Prefs::SaveBool(true, "useSOunD");
  EXPECT_TRUE(Prefs::LoadBool("useSOunD"));
  EXPECT_EQ(store.GetInt("bOOluseSOunDbOOl", -1), 1);
  Prefs::SaveBool(false, "useSOunD");
  EXPECT_FALSE(Prefs::LoadBool("useSOunD"));
  EXPECT_EQ(store.GetInt("bOOluseSOunDbOOl", -1), 0);

  // Written past SaveBool, which stores 1 or 0, to show that LoadBool tests for non-zero: 2, -1
  // and both int limits read as true.
  const struct {
    int stored;
    bool reads;
  } ints[] = {{0, false}, {1, true}, {2, true}, {-1, true}, {INT_MAX, true}, {INT_MIN, true}};
  for (const auto& c : ints) {
    SCOPED_TRACE(c.stored);
    store.SetInt("bOOlusEMUsIcbOOl", c.stored);
    EXPECT_EQ(Prefs::LoadBool(ZenkKeys::ENABLE_MUSIC_KEY), c.reads);
    EXPECT_TRUE(Prefs::HasBool(ZenkKeys::ENABLE_MUSIC_KEY));
  }
}

TEST_F(ZenkPlayerPrefsTest, MissingEntriesReadAsTheTypesDefault) {
  EXPECT_EQ(Prefs::LoadInt("none"), 0);
  EXPECT_EQ(Prefs::LoadFloat("none"), 0.f);
  EXPECT_EQ(Prefs::LoadString("none"), "");
  EXPECT_FALSE(Prefs::LoadBool("none"));
  EXPECT_FALSE(Prefs::HasInt("none"));
  EXPECT_FALSE(Prefs::HasFloat("none"));
  EXPECT_FALSE(Prefs::HasString("none"));
  EXPECT_FALSE(Prefs::HasBool("none"));
  EXPECT_EQ(store.size(), 0u);  // reading writes nothing
}

// Has is what tells a first start from a stored false or 0, since Load returns the same value for
// both. The last three keys are looked up in the store as they are, without a tag.
TEST_F(ZenkPlayerPrefsTest, AFreshInstallationHasNoneOfTheGamesKeys) {
  for (int level = 0; level < 40; ++level) {
    EXPECT_FALSE(Prefs::HasBool(vesk::StoredKeys::LevelUnlocked(level))) << level;
    EXPECT_FALSE(Prefs::HasBool(vesk::StoredKeys::LevelCompleted(level))) << level;
  }
  for (std::string_view key : {ZenkKeys::ENABLE_SHADOWS_KEY, ZenkKeys::ENABLE_SOUND_KEY, ZenkKeys::ENABLE_MUSIC_KEY})
    EXPECT_FALSE(Prefs::HasBool(key)) << key;
  EXPECT_FALSE(Prefs::HasInt(ZenkKeys::GRAPHICS_LEVEL_KEY));
  EXPECT_FALSE(Prefs::HasInt(ZenkKeys::CONTROLS_TYPE_KEY));
  EXPECT_EQ(store.GetInt(vesk::StoredKeys::kDifficultyLevel), 0);
  EXPECT_FALSE(store.HasKey(vesk::StoredKeys::kSensitivity));
  EXPECT_FALSE(store.HasKey(vesk::StoredKeys::kMusic));
}

TEST_F(ZenkPlayerPrefsTest, EachTypeSeesOnlyItsOwnEntry) {
  Prefs::SaveInt(1, "controlsType");
  EXPECT_TRUE(Prefs::HasInt("controlsType"));
  EXPECT_FALSE(Prefs::HasBool("controlsType"));
  // The int entry holds 1, yet this is false: the bool lookup goes to bOOlcontrolsTypebOOl, which
  // does not exist.
  EXPECT_FALSE(Prefs::LoadBool("controlsType"));
  EXPECT_FALSE(Prefs::HasFloat("controlsType"));
  EXPECT_FALSE(Prefs::HasString("controlsType"));

  // The same caller key under every type: four unrelated entries.
  Prefs::SaveBool(true, "controlsType");
  Prefs::SaveFloat(2.5f, "controlsType");
  Prefs::SaveString("x", "controlsType");
  EXPECT_EQ(store.size(), 4u);
  EXPECT_EQ(Prefs::LoadInt("controlsType"), 1);
  EXPECT_TRUE(Prefs::LoadBool("controlsType"));
  EXPECT_EQ(Prefs::LoadFloat("controlsType"), 2.5f);
  EXPECT_EQ(Prefs::LoadString("controlsType"), "x");
}

// The lookups differ from the saved keys in letter case alone. The odd capitals in the key
// constants are therefore part of the stored format, and tidying them would lose the saved values.
TEST_F(ZenkPlayerPrefsTest, KeysAreCaseSensitive) {
  Prefs::SaveBool(true, "useSOunD");
  Prefs::SaveInt(2, "graphicsLEveL");
  EXPECT_FALSE(Prefs::HasBool("usesound"));
  EXPECT_FALSE(Prefs::LoadBool("UseSound"));
  EXPECT_FALSE(Prefs::HasInt("graphicsLevel"));
  EXPECT_EQ(Prefs::LoadInt("GRAPHICSLEVEL"), 0);
}

// An entry of another type under a tagged key (written by something other than these
// operations) is not reported as present, so readers keep their defaults instead of a 0.
TEST_F(ZenkPlayerPrefsTest, AnEntryOfAnotherTypeUnderATaggedKeyIsNotPresent) {
  // Each raw write uses the right decorated name with the wrong type, for example a float 1 where
  // an int belongs. LoadInt then gives 0, not a converted 1.
  store.SetFloat("InTEgeRgraphicsLEveLInTEgeR", 1.f);
  store.SetString("bOOlleVEl3UNLOCkedbOOl", "1");
  store.SetInt("flOaTgammaflOaT", 4);
  store.SetInt("StRingnameStRing", 4);
  EXPECT_FALSE(Prefs::HasInt(ZenkKeys::GRAPHICS_LEVEL_KEY));
  EXPECT_EQ(Prefs::LoadInt(ZenkKeys::GRAPHICS_LEVEL_KEY), 0);
  EXPECT_FALSE(Prefs::HasBool(vesk::StoredKeys::LevelUnlocked(3)));
  EXPECT_FALSE(Prefs::HasFloat("gamma"));
  EXPECT_FALSE(Prefs::HasString("name"));
}

// Presence must come from the entry itself and not from comparing its value with a default such as
// 0, 0.f or false.
TEST_F(ZenkPlayerPrefsTest, ValuesThatLookLikeDefaultsStillCountAsStored) {
  Prefs::SaveInt(0, "i");
  Prefs::SaveInt(1, "one");
  Prefs::SaveFloat(0.f, "f");
  Prefs::SaveFloat(1.f, "fone");
  Prefs::SaveFloat(-0.f, "negzero");
  Prefs::SaveString("", "s");
  Prefs::SaveString("-", "dash");
  Prefs::SaveBool(false, "b");
  EXPECT_TRUE(Prefs::HasInt("i"));
  EXPECT_TRUE(Prefs::HasInt("one"));
  EXPECT_TRUE(Prefs::HasFloat("f"));
  EXPECT_TRUE(Prefs::HasFloat("fone"));
  EXPECT_TRUE(Prefs::HasFloat("negzero"));
  // -0.f compares equal to 0.f, so an equality check could not show that the sign was kept.
  EXPECT_TRUE(std::signbit(Prefs::LoadFloat("negzero")));
  EXPECT_TRUE(Prefs::HasString("s"));
  EXPECT_TRUE(Prefs::HasString("dash"));
  EXPECT_TRUE(Prefs::HasBool("b"));

  Prefs::SaveFloat(std::nanf(""), "nan");
  EXPECT_TRUE(Prefs::HasFloat("nan"));
  // NaN is unequal to itself, so EXPECT_EQ would fail even after a perfect round trip.
  EXPECT_TRUE(std::isnan(Prefs::LoadFloat("nan")));
}

// Pins the stored names of the game's keys in two ways: through DecoratedKey and through a real
// save. LevelUnlocked(2) gives leVEl2UNLOCked, which becomes bOOlleVEl2UNLOCkedbOOl. A changed key
// or tag would leave existing entries unfound.
TEST_F(ZenkPlayerPrefsTest, TheTableOfStoredKeysMapsToTheseEntries) {
  using vesk::StoredKeys;
  const struct {
    std::string callerKey;
    std::string_view tag;
    std::string entry;
  } table[] = {
      {StoredKeys::LevelUnlocked(0), Prefs::BOOL_ENCRYPTION_STRING, "bOOlleVEl0UNLOCkedbOOl"},
      {StoredKeys::LevelUnlocked(2), Prefs::BOOL_ENCRYPTION_STRING, "bOOlleVEl2UNLOCkedbOOl"},
      {StoredKeys::LevelCompleted(10), Prefs::BOOL_ENCRYPTION_STRING, "bOOlleVEl10COMPLEteDbOOl"},
      {StoredKeys::LevelCompleted(39), Prefs::BOOL_ENCRYPTION_STRING, "bOOlleVEl39COMPLEteDbOOl"},
      {std::string(ZenkKeys::ENABLE_SHADOWS_KEY), Prefs::BOOL_ENCRYPTION_STRING, "bOOluseSHadOWSbOOl"},
      {std::string(ZenkKeys::GRAPHICS_LEVEL_KEY), Prefs::INT_ENCRYPTION_STRING, "InTEgeRgraphicsLEveLInTEgeR"},
      {std::string(ZenkKeys::CONTROLS_TYPE_KEY), Prefs::INT_ENCRYPTION_STRING, "InTEgeRcontrolsTypeInTEgeR"},
      {std::string(ZenkKeys::ENABLE_SOUND_KEY), Prefs::BOOL_ENCRYPTION_STRING, "bOOluseSOunDbOOl"},
      {std::string(ZenkKeys::ENABLE_MUSIC_KEY), Prefs::BOOL_ENCRYPTION_STRING, "bOOlusEMUsIcbOOl"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.entry);
    EXPECT_EQ(Prefs::DecoratedKey(row.tag, row.callerKey), row.entry);
    store.DeleteAll();
    // The table holds bool and int tags, so whatever is not bool is saved as an int. A float or
    // string row would need its own branch.
    if (row.tag == Prefs::BOOL_ENCRYPTION_STRING)
      Prefs::SaveBool(true, row.callerKey);
    else
      Prefs::SaveInt(2, row.callerKey);
    EXPECT_TRUE(store.HasKey(row.entry));
    EXPECT_EQ(store.size(), 1u);
  }
  EXPECT_EQ(StoredKeys::kDifficultyLevel, "difficultyLevel");
  EXPECT_EQ(StoredKeys::kSensitivity, "sensitivity");
  EXPECT_EQ(StoredKeys::kMusic, "music");
  EXPECT_EQ(Prefs::INT_ENCRYPTION_STRING, "InTEgeR");
  EXPECT_EQ(Prefs::FLOAT_ENCRYPTION_STRING, "flOaT");
  EXPECT_EQ(Prefs::STRING_ENCRYPTION_STRING, "StRing");
  EXPECT_EQ(Prefs::BOOL_ENCRYPTION_STRING, "bOOl");
}

// The wipe is not limited to tagged entries: difficultyLevel, written here without a tag, goes as
// well.
TEST_F(ZenkPlayerPrefsTest, DeleteSaveDataEmptiesTheWholeStore) {
  Prefs::SaveBool(true, vesk::StoredKeys::LevelUnlocked(2));
  store.SetInt("difficultyLevel", 4);
  Prefs::Save();  // in memory: nothing to wait for, nothing lost
  EXPECT_TRUE(Prefs::LoadBool("leVEl2UNLOCked"));
  Prefs::DeleteSaveData();
  EXPECT_EQ(store.size(), 0u);
  EXPECT_FALSE(Prefs::HasBool("leVEl2UNLOCked"));
}

// The store is declared outside the inner block, so it outlives the first world. That world is
// gone before the second is built, as in a restart.
TEST(ZenkPlayerPrefsRestartTest, ANewWorldOnTheSameStoreReadsWhatTheFirstWrote) {
  auto store = engine::SettingsStore::InMemory();
  {
    data_testing::DataWorld first{store};
    Prefs::SaveBool(true, vesk::StoredKeys::LevelUnlocked(5));
    Prefs::SaveInt(1, ZenkKeys::GRAPHICS_LEVEL_KEY);
    first.w.Step();
  }
  data_testing::DataWorld second{store};
  EXPECT_TRUE(Prefs::LoadBool("leVEl5UNLOCked"));
  EXPECT_EQ(Prefs::LoadInt("graphicsLEveL"), 1);
}

TEST(ZenkPlayerPrefsRestartTest, DecoratedEntriesSurviveTheDeviceFile) {
  // Process id and counter together keep the directories of parallel test processes, and of
  // repeated runs within one process, apart.
  static std::atomic<int> counter{0};
  const auto dir = std::filesystem::temp_directory_path() /
                   ("vesk-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  {
    // The block ends the first store's life before the directory is opened again, so the second
    // store has to get its values from disk.
    auto store = engine::SettingsStore::Open(dir);
    data_testing::DataWorld world{store};
    Prefs::SaveBool(true, vesk::StoredKeys::LevelCompleted(39));
    // The accented letter takes more than one byte in UTF-8, so this also covers text beyond
    // ASCII.
    Prefs::SaveString("héllo", "name");
    Prefs::Save();
  }
  {
    auto store = engine::SettingsStore::Open(dir);
    data_testing::DataWorld world{store};
    EXPECT_TRUE(store.HasKey("bOOlleVEl39COMPLEteDbOOl"));
    EXPECT_TRUE(Prefs::LoadBool("leVEl39COMPLEteD"));
    EXPECT_EQ(Prefs::LoadString("name"), "héllo");
  }
  // Runs after both blocks, when no store is open on the directory any more.
  std::filesystem::remove_all(dir);
}

}  // namespace
