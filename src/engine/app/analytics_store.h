#pragma once
// The local events store: one SQLite file of (id, name, time) rows in the user data directory.
// A file that turns out damaged is moved aside and a fresh one started; nothing here crashes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct StoredEvent {
  std::string name;
  std::int64_t timeMs = 0;  // milliseconds since the Unix epoch (system clock)
};

class AnalyticsStore {
 public:
  // Opens or creates `file` (its folder is created too). A damaged file is renamed to
  // `<file>.damaged-<UTC time>[-n]` (never replacing an earlier one; its -wal and -shm follow)
  // with one logged error and a fresh store is started. Returns nullptr (logged) when no store can be opened.
  [[nodiscard]] static std::unique_ptr<AnalyticsStore> Open(const std::filesystem::path& file);
  ~AnalyticsStore();
  AnalyticsStore(const AnalyticsStore&) = delete;
  AnalyticsStore& operator=(const AnalyticsStore&) = delete;

  // Writes the events in order in one transaction. If the file is found damaged on the way it is
  // moved aside as in Open and the events go to a fresh file. False (logged) if nothing was kept.
  [[nodiscard]] bool Append(std::span<const StoredEvent> events);
  // Every stored event in insertion order; nullopt (logged) when the file cannot be read.
  [[nodiscard]] std::optional<std::vector<StoredEvent>> ReadAll();

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  explicit AnalyticsStore(std::filesystem::path file);
  enum class OpenResult { Ok, Damaged, Failed };
  OpenResult OpenFile(std::string& why);
  bool OpenOrRecover();
  void MoveAside(const std::string& why);
  void Close();
  int WriteBatch(std::span<const StoredEvent> events);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
};

}  // namespace engine
