/*
 * Checks that settings written through SettingsStore come back with the same type and bits, mostly
 * by closing a store and opening another on the same folder. Changes gather in a frame and reach
 * the file through EndFrame, Save, OnBackground or the store's destruction. Inner scopes therefore
 * matter: leaving one closes the store before the next opens. Where a test must see the disk
 * itself, a separate RawStore connection reads the table while the store is still open. The last
 * test runs without a file.
 */
#include "engine/store/settings_store.h"

#include "raw_store.h"
#include "support/log_capture.h"
#include "temp_dir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using store_testing::RawStore;
using store_testing::TempDir;

// The members are destroyed in reverse order, so the log capture is still active while the folder
// is removed.
class SettingsStoreFileTest : public ::testing::Test {
 protected:
  SettingsStore Reopen() { return SettingsStore::Open(dir_.path()); }
  std::filesystem::path file() const { return dir_.path() / SettingsStore::kFileName; }

  testing_support::LogCapture log_;
  TempDir dir_;
};

TEST_F(SettingsStoreFileTest, ValuesSurviveCloseAndReopen) {
  {
    auto store = Reopen();
    ASSERT_TRUE(store.persistent());
    store.SetInt("volume", 7);
    store.SetFloat("sensitivity", 0.35f);
    store.SetString("name", "Mara");
    store.SetString("empty", "");
    // Starts as an int and becomes a string in the next frame, so the stored type has to change
    // along with the value.
    store.SetInt("swapped", 3);
    store.SetInt("gone", 1);
    store.EndFrame();
    // A later frame replaces an entry with another type and deletes one written earlier.
    store.SetString("swapped", "three");
    store.DeleteKey("gone");
    store.EndFrame();
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
    // direct int literal.
    store.SetInt("volume", -2147483647 - 1);  // quitting mid-frame keeps this frame too
  }
  {
    auto store = Reopen();
    EXPECT_EQ(store.GetInt("volume"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetFloat("sensitivity"), 0.35f);
    EXPECT_EQ(store.GetString("name"), "Mara");
    // An empty string is still an entry, distinct from a key that was never set.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("swapped"), "three");
    // The entry now holds a string, so asking for an int gives the caller's default.
    EXPECT_EQ(store.GetInt("swapped", -1), -1);
    EXPECT_FALSE(store.HasKey("gone"));
    // volume, sensitivity, name, empty and swapped remain.
    EXPECT_EQ(store.size(), 5u);

    store.DeleteAll();
    store.SetInt("after", 1);  // same frame as DeleteAll: survives it
  }
  auto store = Reopen();
  EXPECT_EQ(store.size(), 1u);
  EXPECT_EQ(store.GetInt("after"), 1);
  EXPECT_TRUE(log_.errors().empty());
}

// DeleteAll cancels the changes to a and b made before it, and c is deleted after being set. Only
// d is left, so the order within a frame must be kept even though just the end state counts.
TEST_F(SettingsStoreFileTest, LatestChangeOfAFrameWins) {
  {
    auto store = Reopen();
    store.SetInt("a", 1);
    store.DeleteKey("a");
    store.SetFloat("a", 2.5f);
    store.SetString("b", "x");
    store.DeleteAll();
    store.SetInt("c", 3);
    store.DeleteKey("c");
    store.SetInt("d", 4);
    store.EndFrame();
  }
  auto store = Reopen();
  EXPECT_EQ(store.size(), 1u);
  EXPECT_EQ(store.GetInt("d"), 4);
}

TEST_F(SettingsStoreFileTest, AFrameOfManyChangesComesBackWhole) {
  // Enough sets in one frame to be written in groups and singly, mixed with deletes.
  constexpr int kKeys = 53;
  {
    auto store = Reopen();
    for (int i = 0; i < kKeys; ++i) store.SetInt(fmt::format("n{}", i), i);
    // All keys are on disk as ints before the second round, so that round has to delete and
    // replace stored rows, not just pending ones.
    store.Save();
    for (int i = 0; i < kKeys; ++i) {
      const auto key = fmt::format("n{}", i);
      if (i % 5 == 0) {
        store.DeleteKey(key);
      } else if (i % 5 == 1) {
        // Delete and set of one key in the same frame: the later set must win, with the new type.
        store.DeleteKey(key);
        store.SetString(key, fmt::format("s{}", i));
      } else {
        store.SetFloat(key, static_cast<float>(i) + 0.5f);
      }
    }
  }
  auto store = Reopen();
  // Multiples of 5 from 0 to 50 are deleted. That is (53 + 4) / 5 = 11 keys, rounded up by the
  // integer division, which leaves 42.
  EXPECT_EQ(store.size(), static_cast<std::size_t>(kKeys - (kKeys + 4) / 5));
  for (int i = 0; i < kKeys; ++i) {
    const auto key = fmt::format("n{}", i);
    SCOPED_TRACE(key);
    if (i % 5 == 0) {
      EXPECT_FALSE(store.HasKey(key));
    } else if (i % 5 == 1) {
      EXPECT_EQ(store.GetString(key), fmt::format("s{}", i));
    } else {
      EXPECT_EQ(store.GetFloat(key), static_cast<float>(i) + 0.5f);
    }
  }
}

TEST_F(SettingsStoreFileTest, FloatsComeBackBitExact) {
  // The awkward cases are signed zero, the smallest subnormal, infinities and NaNs. SQLite turns a
  // NaN bound as a double into NULL, so NaNs cannot come back as a plain REAL value. 16777217 is
  // 2^24 + 1, which a float rounds to 16777216; the test compares with that rounded value.
  const std::vector<float> floats = {0.1f,
                                     1.f / 3.f,
                                     -0.f,
                                     0.f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN(),
                                     std::bit_cast<float>(0xffa00001u),  // NaN payload
                                     16777217.f,
                                     123456.789f};
  {
    auto store = Reopen();
    for (std::size_t i = 0; i < floats.size(); ++i)
      store.SetFloat(fmt::format("f{}", i), floats[i]);
  }
  auto store = Reopen();
  for (std::size_t i = 0; i < floats.size(); ++i) {
    SCOPED_TRACE(i);
    // Bits are compared because NaN never equals itself and -0 equals 0. The default of 7 is not
    // in the list, so a missing entry fails too.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(fmt::format("f{}", i), 7.f)),
              std::bit_cast<std::uint32_t>(floats[i]));
  }
}

TEST_F(SettingsStoreFileTest, SaveReturnsOnlyOnceTheValuesAreOnDisk) {
  auto store = Reopen();
  store.SetInt("coins", 42);
  store.SetFloat("speed", 0.1f);
  store.SetString("name", "Ilse");
  store.Save();
  {
    // The store is still open here, so these rows come from Save and not from closing.
    RawStore raw(file());
    ASSERT_TRUE(raw.ok());
    auto rows = raw.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows["coins"].type, 1);
    EXPECT_EQ(rows["coins"].integer, 42);
    EXPECT_EQ(rows["speed"].type, 2);
    // 0.1f is not the double 0.1, so the expected value is the float widened to double.
    EXPECT_EQ(rows["speed"].real, static_cast<double>(0.1f));
    EXPECT_EQ(rows["name"].type, 3);
    EXPECT_EQ(rows["name"].text, "Ilse");
  }
  store.SetInt("coins", 43);
  store.DeleteKey("name");
  // No EndFrame or Save comes first, so this call alone must write the pending set and delete.
  store.OnBackground();
  RawStore raw(file());
  auto rows = raw.Rows();
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows["coins"].integer, 43);
  EXPECT_EQ(rows.count("name"), 0u);
}

TEST_F(SettingsStoreFileTest, WriteFailureIsLoggedOnceAndCaughtUpLater) {
  auto store = Reopen();
  store.SetInt("a", 0);
  store.Save();
  // This second connection must be writable, because a read-only one could not take the write
  // lock.
  RawStore holder(file(), /*readOnly=*/false);
  ASSERT_TRUE(holder.Exec("BEGIN IMMEDIATE"));  // another writer holds the lock
  for (int frame = 1; frame <= 3; ++frame) {
    store.SetInt("a", frame);
    store.EndFrame();
    store.Save();
    // Save has to return despite the lock, and reads go on giving the newest value from memory.
    EXPECT_TRUE(store.writeFailing());
    EXPECT_EQ(store.GetInt("a"), frame);
  }
  // Three frames with two write calls each still give a single message.
  EXPECT_EQ(log_.errors().size(), 1u);
  EXPECT_EQ(log_.CountContaining({file().string(), "writing failed"}), 1);

  ASSERT_TRUE(holder.Exec("ROLLBACK"));
  // Only b is set after the lock is gone; a must reach the disk from the changes kept during the
  // failures.
  store.SetInt("b", 9);
  store.Save();
  EXPECT_FALSE(store.writeFailing());
  auto rows = RawStore(file()).Rows();
  EXPECT_EQ(rows["a"].integer, 3);  // the frames that failed were written with the next one
  EXPECT_EQ(rows["b"].integer, 9);
}

TEST_F(SettingsStoreFileTest, UnusableFolderFallsBackToMemory) {
  // A regular file stands where a parent folder is needed, so the data folder cannot be created,
  // even by root.
  const auto blocker = dir_.path() / "not-a-folder";
  std::ofstream(blocker) << "x";
  auto store = SettingsStore::Open(blocker / "data");
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(log_.errors().size(), 1u);
  store.SetInt("a", 5);
  store.Save();
  EXPECT_EQ(store.GetInt("a"), 5);
}

TEST(SettingsStoreMemoryTest, ReadsTheTypeThatWasWrittenElseTheDefault) {
  auto store = SettingsStore::InMemory();
  EXPECT_FALSE(store.persistent());
  EXPECT_TRUE(store.file().empty());
  store.SetInt("int", 5);
  store.SetFloat("float", 1.5f);
  store.SetString("string", "s");
  struct Case {
    const char* key;
    std::int32_t i;
    float f;
    std::string s;
  };
  // Each row names one entry and what the three getters should give for it. Only the getter of the
  // written type finds the value; the others return the defaults -7, -1 and d, which differ from
  // the stored values.
  const Case cases[] = {
      {"int", 5, -1.f, "d"},
      {"float", -7, 1.5f, "d"},
      {"string", -7, -1.f, "s"},
      {"missing", -7, -1.f, "d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -7), c.i);
    EXPECT_EQ(store.GetFloat(c.key, -1.f), c.f);
    EXPECT_EQ(store.GetString(c.key, "d"), c.s);
  }
  // With no default passed, a missing key reads as zero or an empty string.
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetFloat("missing"), 0.f);
  EXPECT_EQ(store.GetString("missing"), "");

  // Without a file these calls have nothing to write, and they must not drop the entries, as the
  // check on float shows.
  store.EndFrame();
  store.Save();
  store.DeleteKey("int");
  EXPECT_FALSE(store.HasKey("int"));
  EXPECT_TRUE(store.HasKey("float"));
  store.DeleteAll();
  EXPECT_EQ(store.size(), 0u);
}

}  // namespace
}  // namespace engine
