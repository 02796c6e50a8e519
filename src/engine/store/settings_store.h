#pragma once
// The device settings store: typed key-value entries, read from memory, written to a SQLite file
// by a writer thread at the end of each frame.
//
// Use from the main thread only. Setters change memory at once and record the change; EndFrame
// hands the frame's changes (latest per key) to the writer, which commits them in one
// transaction without the main thread waiting. Save, OnBackground and Close wait until
// everything handed over is durable.
//
// Keys are any byte strings (case-sensitive). Each key holds one typed entry: setting it with
// another type replaces the entry, and reading it as another type returns the default.
#include "engine/store/setting_value.h"
#include "engine/store/settings_batch.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class StoreWriter;

class SettingsStore {
 public:
  static constexpr std::string_view kFileName = "settings.db";

  // Opens (or creates) `directory/fileName`, creating the directory when missing, and loads every
  // entry. A damaged file is moved aside to `<file>.corrupt-<UTC time>` with one logged error and
  // a fresh store is started. A file that can be read but not written (a read-only folder, a
  // full disk) is read, one error says changes will not be kept, and the store goes on in memory
  // (persistent() is false). If no file can be used at all (locked by another process, no
  // permission to read), one error is logged and the store starts empty in memory. Never throws
  // for file problems.
  [[nodiscard]] static SettingsStore Open(const std::filesystem::path& directory,
                                          std::string_view fileName = kFileName);
  // No file, no thread: for tests and the headless world.
  [[nodiscard]] static SettingsStore InMemory();

  SettingsStore(SettingsStore&& other) noexcept;
  SettingsStore& operator=(SettingsStore&& other) noexcept;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
  ~SettingsStore();  // Close()

  // The stored value, or `fallback` when the key is missing or holds another type.
  [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = "") const;
  void SetInt(std::string_view key, std::int32_t value);
  // Stored bit-exact, NaN payloads and -0 included.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // True when the key holds an entry of any type.
  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Called by the engine at the end of every frame: hands this frame's changes to the writer
  // thread (a swap under a mutex; no disk access, no allocation once warm). Nothing changed:
  // does nothing. The writer still busy with an earlier hand-over: the changes wait for the
  // next frame's EndFrame, merged with it (latest per key).
  void EndFrame();
  // Hands over what is pending and blocks until everything handed over so far is durable, or
  // the commit failed (see writeFailing()); changes of earlier failed commits are tried again
  // even when nothing is new. True only when every change so far is on disk: false for a failed
  // commit, a store in memory only or one opened read-only. (Not [[nodiscard]]: a failure is
  // logged, and most callers save and carry on.)
  bool Save();
  // The app is going to the background (phones may kill it there without warning): Save.
  void OnBackground();
  // Quitting: hands over what is pending, waits until it is durable and ends the writer thread.
  // Values stay readable afterwards; later changes stay in memory only. Safe to call twice.
  void Close();

  // True while changes reach a file (false for InMemory, after Close, or when Open fell back).
  [[nodiscard]] bool persistent() const { return writer_ != nullptr; }
  // True while the writer's latest commit failed (logged once per run of failures); the failed
  // changes are written again with the next commit.
  [[nodiscard]] bool writeFailing() const;
  // The backing file; empty for an in-memory store.
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }
  [[nodiscard]] std::size_t size() const { return values_.size(); }

 private:
  // A value, and where its change sits in pending_ (when pendingRound matches), so a key set
  // again before the hand-over replaces its change instead of adding one.
  struct Entry {
    SettingValue value;
    std::uint64_t pendingRound = 0;
    std::size_t slot = 0;
  };

  SettingsStore();
  void Put(std::string_view key, SettingValue value);
  void HandOver(bool waitForRoom);
  [[nodiscard]] const SettingValue* Find(std::string_view key) const;

  SettingMap<Entry> values_;
  SettingsBatch pending_;           // changes not yet handed over: whole frames, latest per key
  std::uint64_t pendingRound_ = 1;  // bumped at each hand-over
  std::unique_ptr<StoreWriter> writer_;
  std::uint64_t lastTicket_ = 0;
  std::filesystem::path file_;
};

}  // namespace engine
