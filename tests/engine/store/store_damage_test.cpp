/*
 * Stages several kinds of damage in a store's place, opens the store on top of each, and checks
 * that the damaged item is renamed aside, one error is logged and an empty persistent store takes
 * over. Each table entry is a function that runs before the store is opened. The parameterized
 * test remembers the bytes it left, opens the store, then looks for the renamed file and compares.
 * A second test damages the same folder three times in a row to show that the new names do not
 * collide.
 */
#include "engine/store/settings_store.h"

#include "raw_store.h"
#include "support/log_capture.h"
#include "temp_dir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_testing::RawStore;
using store_testing::TempDir;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed before the function returns and the next
// open sees the full content. An empty string leaves a file of length zero.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A healthy store file with enough entries to span several pages.
void WriteHealthyStore(const fs::path& dir) {
  // No Save() is called: callers read the file right after this returns, so they count on the
  // store writing its entries when it goes out of scope. The values alone are 30,000 characters,
  // more than seven blocks of 4096 bytes.
  auto store = SettingsStore::Open(dir);
  for (int i = 0; i < 300; ++i)
    store.SetString(fmt::format("key{}", i), std::string(100, static_cast<char>('a' + i % 26)));
}

// A xorshift generator with a fixed seed, so each run damages the file with the same bytes. The
// seed must not be zero, because xorshift never leaves zero.
std::string PseudoRandomBytes(std::size_t n) {
  std::string out(n, '\0');
  std::uint32_t x = 2463534242u;
  for (auto& c : out) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = static_cast<char>(x);
  }
  return out;
}

// Returns an empty path when nothing was moved aside. SQLite's "-wal" and "-shm" companions are
// skipped, since they belong to a database file and do not count as a second one.
fs::path OnlyAside(const fs::path& dir) {
  fs::path found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const auto name = entry.path().filename().string();
    if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      EXPECT_TRUE(found.empty()) << "two files moved aside: " << found << ", " << entry.path();
      found = entry.path();
    }
  }
  return found;
}

// `make` gets the folder as well as the file because some kinds of damage first build a healthy
// store there. `name` also becomes part of the test's name.
struct Damage {
  const char* name;
  std::function<void(const fs::path& dir, const fs::path& file)> make;
};

// GoogleTest finds this by argument lookup and prints the name for a failing parameter instead of
// the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

const Damage kDamages[] = {
    {"garbage bytes",
     [](const fs::path&, const fs::path& f) { WriteBytes(f, PseudoRandomBytes(4096)); }},
    {"zero-length file", [](const fs::path&, const fs::path& f) { WriteBytes(f, ""); }},
    {"truncated header",
     [](const fs::path& d, const fs::path& f) {
       WriteHealthyStore(d);
       // An SQLite header is 100 bytes long, so 60 bytes cut it short.
       WriteBytes(f, ReadBytes(f).substr(0, 60));
     }},
    {"cut inside the first page",
     [](const fs::path& d, const fs::path& f) {
       WriteHealthyStore(d);
       // Here the 100-byte header survives whole, but the file ends before the 4096 bytes of the
       // first page.
       WriteBytes(f, ReadBytes(f).substr(0, 2000));
     }},
    {"overwritten page",
     [](const fs::path& d, const fs::path& f) {
       WriteHealthyStore(d);
       auto bytes = ReadBytes(f);
       // A failed ASSERT in a lambda leaves only the lambda, and the test body goes on after it.
       ASSERT_GT(bytes.size(), 3u * 4096);
       // Replaces bytes 8192 to 12287. The header and the file's length stay as they were, so
       // neither of them gives the damage away.
       bytes.replace(2 * 4096, 4096, PseudoRandomBytes(4096));
       WriteBytes(f, bytes);
     }},
    {"table of another shape",
     [](const fs::path&, const fs::path& f) {
       // This is a valid SQLite database, so only the columns of its table are wrong. `raw` is
       // closed when the lambda ends, before the store opens the file.
       RawStore raw(f, /*readOnly=*/false);
       ASSERT_TRUE(raw.Exec("CREATE TABLE settings (name TEXT)"));
     }},
    {"directory in its place", [](const fs::path&, const fs::path& f) { fs::create_directory(f); }},
};

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideWithOneErrorAndAFreshStoreStarts) {
  TempDir dir;
  const auto file = dir.path() / SettingsStore::kFileName;
  {
    // Takes whatever staging the damage logs, so that it cannot count towards the single error
    // expected from the open below.
    testing_support::LogCapture quiet;
    GetParam().make(dir.path(), file);
  }
  // Both values must be taken before Open(), which moves the damaged item away. A directory has no
  // bytes to compare, so for it only the kind is checked later.
  const bool wasDirectory = fs::is_directory(file);
  const std::string before = wasDirectory ? "" : ReadBytes(file);

  // This capture lives to the end of the test, so the last count also proves that the second open
  // logged no further error.
  testing_support::LogCapture log;
  {
    auto store = SettingsStore::Open(dir.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.size(), 0u);
    store.SetInt("fresh", 1);
  }
  const auto aside = OnlyAside(dir.path());
  ASSERT_FALSE(aside.empty());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.CountContaining({file.string(), aside.string()}), 1) << log.errors()[0];
  if (wasDirectory) {
    EXPECT_TRUE(fs::is_directory(aside));
  } else {
    EXPECT_EQ(ReadBytes(aside), before) << "the damaged file keeps the bytes it was found with";
  }

  auto store = SettingsStore::Open(dir.path());
  EXPECT_EQ(store.GetInt("fresh"), 1);
  EXPECT_EQ(log.errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param) {
                           // GoogleTest allows only letters, digits and underscores here:
                           // "zero-length file" becomes "zero_length_file". The cast matters
                           // because std::isalnum is undefined for negative char values.
                           std::string name = param.param.name;
                           for (auto& c : name)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(DamagedStoreAsideTest, EachDamagedFileGetsItsOwnName) {
  TempDir dir;
  const auto file = dir.path() / SettingsStore::kFileName;
  testing_support::LogCapture log;
  for (int round = 0; round < 3; ++round) {
    // The rounds follow each other without a pause, so a name built from a coarse clock alone
    // would repeat. The store opened below is a temporary, closed again before the next round
    // writes the file.
    WriteBytes(file, fmt::format("round {}", round) + PseudoRandomBytes(1000));
    (void)SettingsStore::Open(dir.path());
  }
  int asides = 0;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    asides += entry.path().filename().string().starts_with("settings.db.corrupt-");
  EXPECT_EQ(asides, 3);
  EXPECT_EQ(log.errors().size(), 3u);
}

}  // namespace
}  // namespace engine
