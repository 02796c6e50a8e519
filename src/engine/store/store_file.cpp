#include "engine/store/store_file.h"

#include "engine/core/durable_file.h"
#include "engine/core/log.h"
#include "engine/store/store_file_ops.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <cmath>
#include <iterator>
#include <limits>
#include <system_error>

namespace engine {
namespace {

namespace ops = store_file_ops;

// Only another copy of the game could hold the file's lock; waiting longer than this would
// stall quitting for nothing.
constexpr int kBusyTimeoutMs = 100;

// The log's bounds, as Android sets them for its databases: a checkpoint every 100 pages of log,
// and a log left longer than 512 KiB by a checkpoint is cut back, so a long session never grows
// it past that (SQLite's default lets it reach 4 MB and keeps it at its largest).
constexpr const char* kLogBounds = "PRAGMA wal_autocheckpoint=100; PRAGMA journal_size_limit=524288";
// Folds the whole log into the database and empties it; frees the log's space on a full disk.
constexpr const char* kTruncateLog = "PRAGMA wal_checkpoint(TRUNCATE)";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a statement that returns no rows and leaves it ready for the next run.
int Run(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// SQLite turns a NaN into NULL, so a NaN's bits are kept as an INTEGER instead; every other
// float is stored as the REAL it widens to, which narrows back to the same bits.
int BindFloat(sqlite3_stmt* stmt, int index, float value) {
  if (std::isnan(value))
    return sqlite3_bind_int64(stmt, index, std::bit_cast<std::uint32_t>(value));
  return sqlite3_bind_double(stmt, index, static_cast<double>(value));
}

std::optional<SettingValue> ReadValue(sqlite3_stmt* stmt, int typeColumn, int valueColumn) {
  const int storage = sqlite3_column_type(stmt, valueColumn);
  switch (static_cast<SettingType>(sqlite3_column_int64(stmt, typeColumn))) {
    case SettingType::Int: {
      if (storage != SQLITE_INTEGER) return std::nullopt;
      const std::int64_t v = sqlite3_column_int64(stmt, valueColumn);
      if (v < std::numeric_limits<std::int32_t>::min() ||
          v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      return SettingValue(static_cast<std::int32_t>(v));
    }
    case SettingType::Float: {
      if (storage == SQLITE_INTEGER) {
        const std::int64_t bits = sqlite3_column_int64(stmt, valueColumn);
        if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        return SettingValue(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
      }
      if (storage != SQLITE_FLOAT) return std::nullopt;
      const double d = sqlite3_column_double(stmt, valueColumn);
      const auto f = static_cast<float>(d);
      if (static_cast<double>(f) != d) return std::nullopt;  // not a float we wrote
      return SettingValue(f);
    }
    case SettingType::String: {
      if (storage != SQLITE_TEXT) return std::nullopt;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, valueColumn));
      return SettingValue(
          std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, valueColumn))));
    }
  }
  return std::nullopt;
}

}  // namespace

StoreFile::StoreFile(std::filesystem::path file) : file_(std::move(file)) {}

StoreFile::~StoreFile() { Close(); }

void StoreFile::Close() {
  for (sqlite3_stmt*& stmt : upserts_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  for (sqlite3_stmt** stmt : {&delete_, &clear_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

std::unique_ptr<StoreFile> StoreFile::Open(const std::filesystem::path& file,
                                           SettingMap<SettingValue>& values) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    Log::Error("Settings store {}: cannot create its folder ({}); settings will not be kept",
               file.string(), ec.message());
    return nullptr;
  }
  std::unique_ptr<StoreFile> store(new StoreFile(file));
  std::string why;
  OpenResult result = store->OpenOrCreate(values, why);
  if (result == OpenResult::Damaged) {
    store->Close();
    values.clear();
    std::string moveError;
    const auto aside = DurableFile::MoveAside(file, "corrupt", moveError);
    if (!aside) {
      Log::Error(
          "Settings store {} is damaged ({}) and cannot be moved aside ({}); settings will "
          "not be kept",
          file.string(), why, moveError);
      return nullptr;
    }
    Log::Error("Settings store {} is damaged ({}); moved it to {} and started a fresh store",
               file.string(), why, aside->string());
    result = store->OpenOrCreate(values, why);
  }
  if (result != OpenResult::Ok) {
    store->Close();
    std::string readWhy;
    if (std::filesystem::is_regular_file(file, ec) && LoadReadOnly(file, values, readWhy)) {
      Log::Error(
          "Settings store {} cannot be written ({}); its settings are read, but changes will not "
          "be kept this session",
          file.string(), why);
      return nullptr;
    }
    values.clear();
    Log::Error("Settings store {} cannot be opened ({}); settings will not be kept", file.string(),
               why);
    return nullptr;
  }
  return store;
}

StoreFile::OpenResult StoreFile::OpenOrCreate(SettingMap<SettingValue>& values, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec)) && !CreateFresh(why))
    return OpenResult::Failed;
  return OpenExisting(values, why);
}

bool StoreFile::CreateFresh(std::string& why) {
  // Built beside the file and renamed into place, so a crash while creating never leaves a
  // half-made file that the next start would take for a damaged one.
  const auto temp = DurableFile::WithSuffix(file_, ".new");
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  DurableFile::RemoveCompanions(temp);
  DurableFile::RemoveCompanions(file_);  // a WAL without its database would be replayed into the new one
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL");
  if (rc == SQLITE_OK) rc = Exec(db, kCreateTable);
  why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_ERROR;
  if (rc == SQLITE_OK) std::filesystem::rename(temp, file_, ec);
  if (rc != SQLITE_OK || ec) {
    if (ec) why = ec.message();
    std::filesystem::remove(temp, ec);
    DurableFile::RemoveCompanions(temp);
    return false;
  }
  (void)DurableFile::SyncDirectory(file_.parent_path());
  return true;
}

StoreFile::OpenResult StoreFile::OpenExisting(SettingMap<SettingValue>& values, std::string& why) {
  Close();
  if (auto problem = ops::HeaderProblem(file_)) {
    why = *problem;
    return OpenResult::Damaged;
  }
  auto fail = [&](int rc) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  };
  // The connection is used by one thread at a time (opened here, then the writer's).
  int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // Checked before anything is written, so a file moved aside keeps the bytes it was found with.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    std::string verdict = text ? text : "";
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // keep the log to one line
    sqlite3_finalize(check);
    if (verdict != "ok") {
      why = fmt::format("integrity check: {}", verdict);
      return OpenResult::Damaged;
    }
  } else {
    sqlite3_finalize(check);
    return fail(rc);
  }

  // Read before anything is written too: a database without our table is not a file of ours.
  if (const OpenResult loaded = Load(values, why); loaded != OpenResult::Ok) return loaded;

  sqlite3_stmt* mode = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(mode);
  const bool wal =
      rc == SQLITE_ROW &&
      std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
  sqlite3_finalize(mode);
  if (!wal) {
    if (rc == SQLITE_ROW) {
      why = "cannot switch it to WAL mode";
      return OpenResult::Failed;
    }
    return fail(rc);
  }
  rc = Exec(db_, "PRAGMA synchronous=FULL");
  if (rc == SQLITE_OK) rc = Exec(db_, kLogBounds);
  if (rc != SQLITE_OK) return fail(rc);
  // A log left by an earlier run (perhaps one that filled the disk) is folded in and emptied now;
  // if that fails the log is still valid and the next checkpoint tries again.
  (void)Exec(db_, kTruncateLog);
  return Prepare(why);
}

StoreFile::OpenResult StoreFile::Prepare(std::string& why) {
  std::string upserts[std::size(kUpsertRows)];
  for (std::size_t g = 0; g < std::size(kUpsertRows); ++g) {
    // REPLACE rather than ON CONFLICT DO UPDATE: one search of the key instead of two.
    upserts[g] = "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?, ?, ?)";
    for (std::size_t row = 1; row < kUpsertRows[g]; ++row) upserts[g] += ", (?, ?, ?)";
  }
  static_assert(std::size(kUpsertRows) == 4 && kUpsertRows[3] == 1);
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&upserts_[0], upserts[0].c_str()},
      {&upserts_[1], upserts[1].c_str()},
      {&upserts_[2], upserts[2].c_str()},
      {&upserts_[3], upserts[3].c_str()},
      {&delete_, "DELETE FROM settings WHERE key = ?"},
      {&clear_, "DELETE FROM settings"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& [stmt, sql] : statements) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK) {
      why = sqlite3_errmsg(db_);
      // A plain error here means a `settings` table of another shape: not a file of ours.
      if ((rc & 0xff) == SQLITE_ERROR) {
        why = fmt::format("unexpected table: {}", why);
        return OpenResult::Damaged;
      }
      return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
  }
  return OpenResult::Ok;
}

StoreFile::OpenResult StoreFile::Load(SettingMap<SettingValue>& values, std::string& why) {
  values.clear();
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &select, nullptr);
  int unreadable = 0;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(select);
    if (rc != SQLITE_ROW) break;
    auto value = ReadValue(select, 1, 2);
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT || !value) {
      ++unreadable;
      continue;
    }
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    values.insert_or_assign(
        std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(select, 0))),
        std::move(*value));
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    values.clear();
    why = sqlite3_errmsg(db_);
    // A plain error means no `settings` table of our shape: not a file of ours.
    if ((rc & 0xff) == SQLITE_ERROR) {
      why = fmt::format("unexpected tables: {}", why);
      return OpenResult::Damaged;
    }
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  if (unreadable > 0)
    Log::Warning("Settings store {}: skipped {} entries of an unknown type or out of range",
                 file_.string(), unreadable);
  return OpenResult::Ok;
}

void StoreFile::Bind(sqlite3_stmt* stmt, int first, const SettingChange& change) {
  const auto& [key, value] = change;
  sqlite3_bind_text64(stmt, first, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (!value) return;
  sqlite3_bind_int(stmt, first + 1, static_cast<int>(TypeOf(*value)));
  if (const auto* i = std::get_if<std::int32_t>(&*value)) {
    sqlite3_bind_int(stmt, first + 2, *i);
  } else if (const auto* f = std::get_if<float>(&*value)) {
    BindFloat(stmt, first + 2, *f);
  } else {
    const auto& s = std::get<std::string>(*value);
    sqlite3_bind_text64(stmt, first + 2, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
}

int StoreFile::Apply(const SettingsBatch& batch) {
  int rc = Run(begin_);
  if (rc == SQLITE_OK && batch.clearsAll()) rc = Run(clear_);
  // Deletes go first: in a batch only the last change of a key can be a set, so this keeps
  // the outcome of applying the changes in order.
  std::size_t sets = 0;
  for (const auto& change : batch.changes()) {
    if (change.value) {
      ++sets;
    } else if (rc == SQLITE_OK) {
      Bind(delete_, 1, change);
      rc = Run(delete_);
    }
  }
  // Sets go in groups of kUpsertRows sizes, largest first: SQLite's cost per statement is
  // about that of a row, so 80 sets take 4 statements instead of 80.
  auto pick = [](std::size_t left) {
    std::size_t g = 0;
    while (kUpsertRows[g] > left) ++g;
    return g;
  };
  std::size_t left = sets;
  std::size_t group = left > 0 ? pick(left) : 0;
  std::size_t bound = 0;
  for (const auto& change : batch.changes()) {
    if (rc != SQLITE_OK) break;
    if (!change.value) continue;
    Bind(upserts_[group], static_cast<int>(bound) * 3 + 1, change);
    if (++bound < kUpsertRows[group]) continue;
    rc = Run(upserts_[group]);
    left -= bound;
    bound = 0;
    if (left > 0) group = pick(left);
  }
  if (rc == SQLITE_OK) rc = Run(commit_);
  return rc;
}

bool StoreFile::Commit(const SettingsBatch& batch, std::string& error) {
  int rc = Apply(batch);
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) (void)Run(rollback_);
  if ((rc & 0xff) == SQLITE_FULL) {
    // The disk is full: the log's own space is what a checkpoint can give back.
    if (Exec(db_, kTruncateLog) == SQLITE_OK) {
      rc = Apply(batch);
      if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) (void)Run(rollback_);
    }
  }
  for (sqlite3_stmt* stmt : upserts_) sqlite3_clear_bindings(stmt);
  sqlite3_clear_bindings(delete_);
  if (rc == SQLITE_OK) return true;
  error = sqlite3_errmsg(db_);
  return false;
}

bool StoreFile::LoadReadOnly(const std::filesystem::path& file, SettingMap<SettingValue>& values, std::string& why) {
  // Read-only WAL access needs the -shm index; where it cannot be made (a read-only folder) the
  // file is read as it stands, which misses only a log a crash left behind.
  for (const char* mode : {"mode=ro", "immutable=1"}) {
    StoreFile reader(file);
    std::string uri = "file:";
    for (const char c : file.string()) {
      if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02x}", static_cast<unsigned char>(c));
      else uri += c;
    }
    uri += "?";
    uri += mode;
    int rc = sqlite3_open_v2(uri.c_str(), &reader.db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(reader.db_, kBusyTimeoutMs);
      if (reader.Load(values, why) == OpenResult::Ok) return true;
    } else {
      why = reader.db_ ? sqlite3_errmsg(reader.db_) : sqlite3_errstr(rc);
    }
  }
  values.clear();
  return false;
}

}  // namespace engine
