/*
 * Runs DurableFile against real files: moving a damaged file out of the way and replacing a file
 * in one step. Each test gets an empty folder named after the process id, so test processes
 * running side by side do not meet, and the folder is removed afterwards. Failures are reported
 * through an error string, whose text is checked as well.
 */
#include "engine/core/durable_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, just like an empty one, so tests check existence
// separately.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is on file before the
// next call looks at it.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class DurableFileTest : public ::testing::Test {
 protected:
  DurableFileTest() : dir(fs::temp_directory_path() / ("vesk-durable-" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~DurableFileTest() override { fs::remove_all(dir); }
  fs::path dir;
};

// Moved aside again and again within the same second: each gets its own name, none is replaced,
// and SQLite's companions go with their own database.
TEST_F(DurableFileTest, MoveAsideNeverReplacesAnEarlierFileAndTakesTheCompanions) {
  const fs::path file = dir / "store.db";
  std::set<fs::path> asides;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Write(file, "db " + std::to_string(round));
    // Only rounds 1 and 3 have companions; rounds 0 and 2 show that none are made up when there
    // were none to move.
    const bool companions = round % 2 == 1;
    if (companions) {
      Write(fs::path(file.string() + "-wal"), "wal " + std::to_string(round));
      Write(fs::path(file.string() + "-shm"), "shm " + std::to_string(round));
    }
    std::string error;
    const auto aside = engine::DurableFile::MoveAside(file, "damaged", error);
    ASSERT_TRUE(aside) << error;
    EXPECT_TRUE(aside->filename().string().starts_with("store.db.damaged-")) << *aside;
    EXPECT_TRUE(asides.insert(*aside).second) << "a name was used twice: " << *aside;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));
    EXPECT_EQ(fs::exists(aside->string() + "-wal"), companions);
    if (companions) {
      EXPECT_EQ(Read(aside->string() + "-wal"), "wal " + std::to_string(round));
    }
  }
  int round = 0;
  // The set goes through the files in path order, which need not be the order of the rounds, so
  // this looks only for the text they share.
  for (const fs::path& aside : asides) EXPECT_NE(Read(aside).find("db "), std::string::npos) << round++;
  std::string error;
  EXPECT_FALSE(engine::DurableFile::MoveAside(dir / "missing.db", "damaged", error));
  EXPECT_NE(error.find("missing.db"), std::string::npos) << error;
}

TEST_F(DurableFileTest, AtomicWriteReplacesWholeOrSaysWhichStepFailed) {
  const fs::path file = dir / "save.json";
  std::string error;
  // The first text is longer on purpose: writing "second" over it in place would leave "second the
  // longer one".
  ASSERT_TRUE(engine::DurableFile::WriteAtomically(file, "first, the longer one", error)) << error;
  ASSERT_TRUE(engine::DurableFile::WriteAtomically(file, "second", error)) << error;
  EXPECT_EQ(Read(file), "second");
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

  // A folder where the file should go: the data is written, the rename refused, nothing left.
  fs::create_directories(dir / "taken");
  EXPECT_FALSE(engine::DurableFile::WriteAtomically(dir / "taken", "x", error));
  EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir / "taken.tmp"));
  // Missing parent folders are not created, so this fails a step earlier than the rename above.
  EXPECT_FALSE(engine::DurableFile::WriteAtomically(dir / "no-folder" / "save.json", "x", error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
