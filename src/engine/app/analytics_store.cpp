/*
 * Keeps analytics events in a SQLite file through one connection and three statements prepared
 * once and reused for every batch. Open and Append share a recovery path: when SQLite reports
 * damage, the file is moved out of the way and a new one is opened in its place. Close drops the
 * statements and the connection together, so db_ being null is how the other methods recognise a
 * store that is not open.
 */
#include "engine/app/analytics_store.h"

#include "engine/core/durable_file.h"
#include "engine/core/log.h"

#include <sqlite3.h>

#include <system_error>

namespace engine {
namespace {

// Extended result codes keep the primary code in the low byte, so it is masked out first:
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// For statements whose rows we do not need; returns the SQLite result code.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

}  // namespace

AnalyticsStore::AnalyticsStore(std::filesystem::path file) : file_(std::move(file)) {}

AnalyticsStore::~AnalyticsStore() { Close(); }

// Statements go first because sqlite3_close refuses to close a connection that still has
// unfinalized ones. SQLite accepts null in both calls and the pointers are nulled here, so closing
// twice, or after a half-finished open, is harmless.
void AnalyticsStore::Close() {
  for (sqlite3_stmt** stmt : {&insert_, &begin_, &commit_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

std::unique_ptr<AnalyticsStore> AnalyticsStore::Open(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::unique_ptr<AnalyticsStore> store(new AnalyticsStore(file));
  if (!store->OpenOrRecover()) return nullptr;
  return store;
}

// Recovers at most once: if the replacement file also fails, even as Damaged, the store is closed
// and false returned rather than looping.
bool AnalyticsStore::OpenOrRecover() {
  std::string why;
  OpenResult result = OpenFile(why);
  if (result == OpenResult::Damaged) {
    MoveAside(why);
    result = OpenFile(why);
  }
  if (result != OpenResult::Ok) {
    Log::Error("Analytics store {} cannot be opened: {}", file_.string(), why);
    Close();
    return false;
  }
  return true;
}

AnalyticsStore::OpenResult AnalyticsStore::OpenFile(std::string& why) {
  Close();
  // Anything that fails after the file is open means its content is not ours to use; only a
  // failure to open, lock or write the file at all is left alone.
  auto classify = [&](int rc, bool contentError) {
    // The message is taken while the handle is still open, since a failed sqlite3_open_v2 normally
    // leaves one behind that holds the details.
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return IsDamage(rc) || (contentError && (rc & 0xff) == SQLITE_ERROR) ? OpenResult::Damaged
                                                                         : OpenResult::Failed;
  };
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) return classify(rc, false);
  sqlite3_extended_result_codes(db_, 1);
  // Another connection's lock is waited for up to 200 ms before SQLITE_BUSY comes back, which
  // classifies as Failed and so leaves the file in place.
  sqlite3_busy_timeout(db_, 200);

  // Checked before anything is written, so a file moved aside keeps the bytes it was found with.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return classify(rc, true);
  rc = sqlite3_step(check);
  // A sound database yields the single row "ok"; otherwise the rows describe problems, so the
  // first one decides. The comparison must come before sqlite3_finalize, which frees the column
  // text.
  const bool healthy =
      rc == SQLITE_ROW &&
      std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!healthy) {
    // No row and no damage code, for example a lock held elsewhere, says nothing about the
    // content, so the file is not moved.
    if (rc != SQLITE_ROW && !IsDamage(rc)) return classify(rc, false);
    why = "integrity check failed";
    return OpenResult::Damaged;
  }

  rc = Exec(db_,
            "CREATE TABLE IF NOT EXISTS events ("
            "id INTEGER PRIMARY KEY, name TEXT NOT NULL, time INTEGER NOT NULL)");
  if (rc != SQLITE_OK) return classify(rc, true);
  const std::pair<const char*, sqlite3_stmt**> statements[] = {
      {"INSERT INTO events(name, time) VALUES(?1, ?2)", &insert_},
      {"BEGIN", &begin_},
      {"COMMIT", &commit_},
  };
  // The table must exist before the INSERT can be prepared. An existing events table without a
  // time column passes the CREATE above but fails here with SQLITE_ERROR, and so counts as
  // damaged.
  for (const auto& [sql, stmt] : statements)
    if ((rc = sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr)) != SQLITE_OK)
      return classify(rc, true);
  // Losing the last batch on power loss is acceptable for analytics; an fsync per batch is not.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"})
    if ((rc = Exec(db_, sql)) != SQLITE_OK) return classify(rc, false);
  return OpenResult::Ok;
}

// Leaves the path free for the OpenFile that follows in both callers. The connection is closed
// first so that SQLite no longer holds the file being renamed or removed.
void AnalyticsStore::MoveAside(const std::string& why) {
  Close();
  std::string moveError;
  if (const auto aside = DurableFile::MoveAside(file_, "damaged", moveError)) {
    Log::Error("Analytics store {} was damaged ({}); moved it to {} and started a fresh one",
               file_.string(), why, aside->string());
    return;
  }
  std::error_code ec;
  std::filesystem::remove(file_, ec);
  DurableFile::RemoveCompanions(file_);
  Log::Error("Analytics store {} was damaged ({}) and cannot be moved aside ({}); removed it and "
             "started a fresh one",
             file_.string(), why, moveError);
}

// Returns SQLITE_OK only after the commit has succeeded; on any other code the transaction is
// rolled back, so a batch is stored whole or not at all.
int AnalyticsStore::WriteBatch(std::span<const StoredEvent> events) {
  if (db_ == nullptr) return SQLITE_MISUSE;
  int rc = sqlite3_step(begin_);
  sqlite3_reset(begin_);
  if (rc != SQLITE_DONE) return rc;
  for (const auto& event : events) {
    // SQLITE_STATIC makes SQLite read the name in place without copying; the caller's span
    // outlives the step, and the bindings are cleared before the next event.
    sqlite3_bind_text(insert_, 1, event.name.data(), static_cast<int>(event.name.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int64(insert_, 2, event.timeMs);
    rc = sqlite3_step(insert_);
    // A stepped statement has to be reset before it accepts new bindings.
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    if (rc != SQLITE_DONE) break;
  }
  if (rc == SQLITE_DONE) {
    rc = sqlite3_step(commit_);
    sqlite3_reset(commit_);
  }
  if (rc != SQLITE_DONE) {
    // Some errors make SQLite roll back by itself, which turns autocommit on again; ROLLBACK is
    // sent only while the transaction is still open.
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    return rc;
  }
  return SQLITE_OK;
}

bool AnalyticsStore::Append(std::span<const StoredEvent> events) {
  if (events.empty()) return true;
  int rc = WriteBatch(events);
  // The failed batch left no rows behind, so all of it can be written again to the fresh file
  // without duplicates. Earlier rows are not carried over. If reopening fails, db_ stays null and
  // later calls report the store as closed.
  if (IsDamage(rc)) {
    MoveAside(sqlite3_errstr(rc));
    if (!OpenOrRecover()) return false;
    rc = WriteBatch(events);
  }
  if (rc != SQLITE_OK) {
    Log::Error("Analytics store {}: {} events not written: {}", file_.string(), events.size(),
               db_ ? sqlite3_errmsg(db_) : "the store is closed");
    return false;
  }
  return true;
}

// Unlike Append, this does not start recovery on damage; it only reports the failure.
std::optional<std::vector<StoredEvent>> AnalyticsStore::ReadAll() {
  if (db_ == nullptr) return std::nullopt;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT name, time FROM events ORDER BY id", -1, &stmt,
                              nullptr);
  std::vector<StoredEvent> out;
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      // The byte count is asked for after the text so that it matches the UTF-8 form, and it keeps
      // names with embedded NUL bytes whole. The text is copied because the next step invalidates
      // the pointer.
      const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0));
      out.push_back({text ? std::string(text, bytes) : std::string(),
                     sqlite3_column_int64(stmt, 1)});
    }
  }
  sqlite3_finalize(stmt);
  // The loop ends on any code but SQLITE_ROW; only SQLITE_DONE means all rows were seen, so a
  // partial result is discarded.
  if (rc != SQLITE_DONE) {
    Log::Error("Analytics store {} cannot be read: {}", file_.string(), sqlite3_errmsg(db_));
    return std::nullopt;
  }
  return out;
}

}  // namespace engine
