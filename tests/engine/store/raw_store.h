#pragma once
// A second, independent SQLite connection to a settings file, to see what is really on disk
// (a writable one creates the file when missing).
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace store_testing {

struct RawRow {
  int type = 0;     // the type column
  int storage = 0;  // SQLite's storage class of the value column
  std::int64_t integer = 0;
  double real = 0;
  std::string text;
};

class RawStore {
 public:
  explicit RawStore(const std::filesystem::path& file, bool readOnly = true) {
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    ok_ = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) == SQLITE_OK;
  }
  ~RawStore() { sqlite3_close(db_); }
  RawStore(const RawStore&) = delete;
  RawStore& operator=(const RawStore&) = delete;

  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] bool Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // The first line of PRAGMA integrity_check, or SQLite's error.
  [[nodiscard]] std::string IntegrityCheck() {
    std::string out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    } else {
      out = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(stmt);
    return out;
  }
  [[nodiscard]] std::map<std::string, RawRow> Rows() {
    std::map<std::string, RawRow> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &stmt, nullptr) !=
        SQLITE_OK)
      return rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      RawRow row;
      row.type = sqlite3_column_int(stmt, 1);
      row.storage = sqlite3_column_type(stmt, 2);
      row.integer = sqlite3_column_int64(stmt, 2);
      row.real = sqlite3_column_double(stmt, 2);
      if (const auto* text = sqlite3_column_text(stmt, 2))
        row.text = reinterpret_cast<const char*>(text);
      rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = row;
    }
    sqlite3_finalize(stmt);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

}  // namespace store_testing
