/*
 * Sends events through the static Analytics front and checks where they arrive: in each live
 * AnalyticsRecorder and, while a store is open, in a SQLite file. Stored events first wait in a
 * pending batch, which is written when it is full, when the application goes to the background, or
 * when the store closes. The tests read the file back through a second AnalyticsStore, so they see
 * what was really committed. The later tests ruin the file before or during use and expect it to
 * be moved aside and replaced by a fresh store. Analytics and Application keep static state, which
 * the fixture resets around each test.
 */
#include "engine/app/analytics.h"

#include "engine/app/analytics_recorder.h"
#include "engine/app/analytics_store.h"
#include "engine/app/application.h"

#include "support/log_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Analytics;
using engine::AnalyticsRecorder;
using engine::AnalyticsStore;
namespace fs = std::filesystem;

// Wall-clock time, so it can be compared with the time stamps in stored events.
std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::vector<std::string> Names(const std::vector<engine::StoredEvent>& events) {
  std::vector<std::string> names;
  for (const auto& e : events) names.push_back(e.name);
  return names;
}

// Opens its own connection, even while Analytics holds the file open. A failed open or read also
// gives an empty list, so an empty result alone does not prove that the file is readable.
std::vector<engine::StoredEvent> ReadBack(const fs::path& file) {
  auto store = AnalyticsStore::Open(file);
  if (!store) return {};
  return store->ReadAll().value_or(std::vector<engine::StoredEvent>{});
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The files `file` was moved aside to (without their -wal and -shm companions), sorted.
std::vector<fs::path> Asides(const fs::path& file) {
  std::vector<fs::path> out;
  // A moved-aside file keeps its full name and gains this suffix, so the search covers just the
  // files that came from `file`.
  const std::string prefix = file.filename().string() + ".damaged-";
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm"))
      out.push_back(entry.path());
  }
  // Directory order is unspecified, and set_difference in the damage test needs sorted input.
  std::sort(out.begin(), out.end());
  return out;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Analytics::ResetState();
    engine::Application::ResetState();
  }
  void TearDown() override {
    Analytics::ResetState();
    engine::Application::ResetState();
  }

  app_test::TempDir dir;
  // Initialised from `dir`, so it must stay declared after it.
  fs::path file = dir.path() / Analytics::kStoreFileName;
};

TEST_F(AnalyticsTest, EventsReachEveryLiveRecorderInOrder) {
  AnalyticsRecorder outer;
  Analytics::Event("level_start");
  {
    AnalyticsRecorder inner;
    Analytics::Event("coin");
    Analytics::Event("coin");
    // Leaving this block ends the inner recorder, so "level_end" reaches the outer one alone.
    EXPECT_EQ(inner.events(), (std::vector<std::string>{"coin", "coin"}));
  }
  Analytics::Event("level_end");
  EXPECT_EQ(outer.events(), (std::vector<std::string>{"level_start", "coin", "coin", "level_end"}));
}

TEST_F(AnalyticsTest, WithoutStoreOrRecorderEventDoesNothing) {
  testing_support::LogCapture log;
  Analytics::Event("ignored");
  // With nobody listening, Event returns before it checks the name.
  Analytics::Event("");  // not even the bad-name warning
  EXPECT_EQ(Analytics::pendingCount(), 0u);
  EXPECT_FALSE(Analytics::storeOpen());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnalyticsTest, BadNamesAreDroppedWithAWarning) {
  testing_support::LogCapture log;
  AnalyticsRecorder rec;
  Analytics::Event("");
  // The limit is inclusive: one character over is dropped, exactly kMaxNameLength is kept. With
  // the empty name that makes two warnings.
  Analytics::Event(std::string(Analytics::kMaxNameLength + 1, 'x'));
  Analytics::Event(std::string(Analytics::kMaxNameLength, 'y'));
  EXPECT_EQ(rec.events(), std::vector<std::string>{std::string(Analytics::kMaxNameLength, 'y')});
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(AnalyticsTest, StoredEventsReadBackInOrderWithTimeStamps) {
  // The quoted name would break a statement built by joining strings, so it must be stored as
  // data. The repeated "menu" shows that duplicates are kept.
  const std::vector<std::string> names = {"boot",  "menu", "it's \"quoted\"; DROP TABLE events;--",
                                          "menu", "quit"};
  const auto before = NowMs();
  ASSERT_TRUE(Analytics::OpenStore(file));
  for (const auto& name : names) Analytics::Event(name);
  // Closing writes whatever is still pending; without it the last events might not be in the file
  // yet.
  Analytics::CloseStore();
  const auto after = NowMs();

  const auto stored = ReadBack(file);
  EXPECT_EQ(Names(stored), names);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    EXPECT_GE(stored[i].timeMs, before);
    EXPECT_LE(stored[i].timeMs, after);
    if (i > 0) {
      // Equal stamps are allowed, since several events can fall within one millisecond.
      EXPECT_GE(stored[i].timeMs, stored[i - 1].timeMs);
    }
  }

  // A second session appends after the first.
  ASSERT_TRUE(Analytics::OpenStore(file));
  Analytics::Event("second_session");
  Analytics::CloseStore();
  EXPECT_EQ(ReadBack(file).size(), names.size() + 1);
  EXPECT_EQ(ReadBack(file).back().name, "second_session");
}

TEST_F(AnalyticsTest, EventsAreWrittenInBatchesAndWhenGoingToTheBackground) {
  ASSERT_TRUE(Analytics::OpenStore(file));
  // Runs one time fewer than the batch size: a batch of 4 would give i = 0, 1, 2. The next event
  // is the one that fills it.
  for (std::size_t i = 0; i + 1 < Analytics::kBatchSize; ++i) Analytics::Event("tick");
  EXPECT_EQ(Analytics::pendingCount(), Analytics::kBatchSize - 1);
  EXPECT_TRUE(ReadBack(file).empty());

  Analytics::Event("tick");
  EXPECT_EQ(Analytics::pendingCount(), 0u);
  EXPECT_EQ(ReadBack(file).size(), Analytics::kBatchSize);

  Analytics::Event("backgrounded");
  engine::Application::NotifyBackground();
  EXPECT_EQ(Analytics::pendingCount(), 0u);
  EXPECT_EQ(ReadBack(file).back().name, "backgrounded");

  Analytics::CloseStore();
  Analytics::Event("after_close");  // no store: nothing waits, the background hook is gone
  engine::Application::NotifyBackground();
  // The extra one is "backgrounded"; "after_close" left no trace.
  EXPECT_EQ(ReadBack(file).size(), Analytics::kBatchSize + 1);
}

// Each fixture writes a file that is not a usable events store.
struct DamageCase {
  const char* name;
  // Returns void because the ASSERT macros need it. A failed ASSERT inside leaves the helper, not
  // the test that called it.
  void (*damage)(const fs::path& file);
};

void WriteGarbage(const fs::path& file) {
  // SQLite files begin with a fixed header string, so this one fails at its first bytes.
  std::ofstream(file, std::ios::binary) << std::string(8192, '\x5a');
}

void WriteHeaderThenGarbage(const fs::path& file) {
  {
    // The inner block closes the store before the file is measured and overwritten, which lets
    // SQLite move its write-ahead log into the main file. 2000 names of 100 bytes take at least
    // 200,000 bytes, far above the 16384 checked below.
    auto store = AnalyticsStore::Open(file);
    std::vector<engine::StoredEvent> many(2000, {std::string(100, 'e'), 1});
    ASSERT_TRUE(store && store->Append(many));
  }
  const auto size = fs::file_size(file);
  ASSERT_GT(size, 16384u);
  // Opening for both reading and writing keeps the existing content; an output-only stream would
  // truncate it.
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  // Leaves the first 4096 bytes, with the SQLite header, and overwrites the rest at unchanged
  // length. The file still looks like a database until later pages are read.
  f.seekp(4096);
  f << std::string(size - 4096, '\xab');
}

// A valid SQLite file of someone else's, with an `events` table of another shape.
void WriteForeignSchema(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE events(kind BLOB); INSERT INTO events VALUES(x'00')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

TEST_F(AnalyticsTest, DamagedStoreIsMovedAsideWithOneErrorAndAFreshOneStarts) {
  const DamageCase cases[] = {
      {"bytes that are not SQLite", WriteGarbage},
      {"SQLite header, ruined pages", WriteHeaderThenGarbage},
      {"someone else's events table", WriteForeignSchema},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left its fresh store at this path, and the helpers would otherwise build
    // on it.
    fs::remove(file);
    c.damage(file);
    // Must be read before OpenStore, which moves the file away.
    const std::string original = Slurp(file);
    // Each case's file lands beside the earlier cases' ones (often within the same second):
    // none may be replaced.
    const std::vector<fs::path> before = Asides(file);

    testing_support::LogCapture log;
    ASSERT_TRUE(Analytics::OpenStore(file));
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.CountContaining({"damaged", file.string()}), 1);
    const std::vector<fs::path> after = Asides(file);
    ASSERT_EQ(after.size(), before.size() + 1) << "an earlier damaged file was replaced";
    std::vector<fs::path> added;
    // Leaves what is new: before {a} and after {a, b} give {b}.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(added));
    ASSERT_EQ(added.size(), 1u);
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole binary content.
    EXPECT_TRUE(Slurp(added[0]) == original) << "moved-aside bytes differ";

    Analytics::Event("after_recovery");
    Analytics::CloseStore();
    EXPECT_EQ(Names(ReadBack(file)), std::vector<std::string>{"after_recovery"});
    // Still the single error from opening: writing to and reading from the fresh store added none.
    EXPECT_EQ(log.errors().size(), 1u);
  }
}

TEST_F(AnalyticsTest, StoreDamagedWhileOpenIsMovedAsideAndTheBatchKept) {
  auto store = AnalyticsStore::Open(file);
  ASSERT_TRUE(store);
  const std::vector<engine::StoredEvent> many(2000, {std::string(100, 'e'), 1});
  ASSERT_TRUE(store->Append(many));
  {
    // Another connection moves everything into the main file, which is then ruined under us.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Empties the write-ahead log as well. Otherwise the open store could go on reading good pages
    // from the log and miss the damage.
    EXPECT_EQ(sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    const auto size = fs::file_size(file);
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4096);
    f << std::string(size - 4096, '\xab');
  }

  testing_support::LogCapture log;
  const std::vector<engine::StoredEvent> batch = {{"kept_a", 2}, {"kept_b", 3}};
  // Succeeds although the file is ruined: the store moves it aside, starts a new one and writes
  // this batch there.
  EXPECT_TRUE(store->Append(batch));
  EXPECT_EQ(log.CountContaining({"damaged", file.string()}), 1);
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(Asides(file).size(), 1u);
  const auto stored = store->ReadAll();
  ASSERT_TRUE(stored.has_value());
  // The 2000 earlier events stay in the moved-aside file and are not carried over.
  EXPECT_EQ(Names(*stored), (std::vector<std::string>{"kept_a", "kept_b"}));
}

TEST_F(AnalyticsTest, UnusableLocationFailsToOpenButRecordersStillSeeEvents) {
  testing_support::LogCapture log;
  // A regular file stands where the path needs a folder, so the database can be neither created
  // nor opened there.
  std::ofstream(dir.path() / "not_a_folder") << "x";
  EXPECT_FALSE(Analytics::OpenStore(dir.path() / "not_a_folder" / "analytics.db"));
  EXPECT_FALSE(Analytics::storeOpen());
  EXPECT_EQ(log.errors().size(), 1u);

  AnalyticsRecorder rec;
  Analytics::Event("still_recorded");
  EXPECT_EQ(rec.events(), std::vector<std::string>{"still_recorded"});
  // A recorder alone does not make events queue up; without a store there is nothing to write them
  // to.
  EXPECT_EQ(Analytics::pendingCount(), 0u);
}

}  // namespace
