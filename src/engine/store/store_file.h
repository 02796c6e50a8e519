#pragma once
// The settings store's SQLite file: one table (key TEXT PRIMARY KEY, type INTEGER, value) in WAL
// mode with synchronous=FULL, so a committed batch survives a crash or power loss.
//
// Opened on the main thread (which loads the values), then used by the writer thread alone.
#include "engine/store/setting_value.h"
#include "engine/store/settings_batch.h"

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreFile {
 public:
  // Opens `file` (creating it and its folder when missing) and loads every entry into `values`.
  // A damaged file (not a database, truncated, empty, a directory, failing its integrity check,
  // an unexpected table) is renamed to `<file>.corrupt-<UTC time>` (its -wal/-shm alongside),
  // one error is logged naming both paths, and a fresh file is started.
  // Returns nullptr, with one logged error, when the file cannot be written (a read-only folder,
  // a full disk, locked by another process, disk failure); its entries are still loaded into
  // `values` when it can be read. The log is bounded (a checkpoint every 100 pages, cut back to
  // 512 KiB) and a log left by an earlier run is folded in and emptied on opening.
  [[nodiscard]] static std::unique_ptr<StoreFile> Open(const std::filesystem::path& file,
                                                       SettingMap<SettingValue>& values);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // Applies the batch in one transaction, durable on return. A full disk is met by folding the
  // log into the database and emptying it, then trying once more. On failure nothing of the
  // batch is kept, `error` says why and false is returned.
  [[nodiscard]] bool Commit(const SettingsBatch& batch, std::string& error);

  [[nodiscard]] const std::filesystem::path& path() const { return file_; }

 private:
  enum class OpenResult { Ok, Damaged, Failed };
  explicit StoreFile(std::filesystem::path file);
  OpenResult OpenOrCreate(SettingMap<SettingValue>& values, std::string& why);
  bool CreateFresh(std::string& why);
  OpenResult OpenExisting(SettingMap<SettingValue>& values, std::string& why);
  OpenResult Prepare(std::string& why);
  OpenResult Load(SettingMap<SettingValue>& values, std::string& why);
  static bool LoadReadOnly(const std::filesystem::path& file, SettingMap<SettingValue>& values, std::string& why);
  int Apply(const SettingsBatch& batch);
  static void Bind(sqlite3_stmt* stmt, int first, const SettingChange& change);

  // Rows per upsert statement, largest first; the last must be 1.
  static constexpr std::size_t kUpsertRows[] = {64, 16, 4, 1};
  void Close();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upserts_[std::size(kUpsertRows)] = {};
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace engine
