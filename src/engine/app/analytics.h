#pragma once
// Game analytics: named events with a time stamp, kept in a local SQLite store in the user data
// directory and seen by any live AnalyticsRecorder. With neither, Event does nothing.
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace engine {

class AnalyticsRecorder;

class Analytics {
 public:
  static constexpr std::string_view kStoreFileName = "analytics.db";
  static constexpr std::size_t kMaxNameLength = 128;  // bytes
  // Events are written in batches: when this many are waiting, or the oldest waiting one is
  // older than kMaxBatchAgeMs at the next Event, or on Flush, CloseStore and going to the
  // background. A crash loses what is waiting.
  static constexpr std::size_t kBatchSize = 64;
  static constexpr int kMaxBatchAgeMs = 1000;

  // Records `name` with the current time (ms since the Unix epoch). Names that are empty or
  // longer than kMaxNameLength are dropped with a warning.
  static void Event(std::string_view name);

  // Opens the events store at `file` (e.g. Application::dataDirectory() / kStoreFileName),
  // closing any open one first. A damaged file is moved aside (see AnalyticsStore). Returns
  // false (logged) when no store can be opened; events then go to recorders only.
  [[nodiscard]] static bool OpenStore(const std::filesystem::path& file);
  // Writes what is waiting and closes the store; the main loop calls it when quitting.
  static void CloseStore();
  // Writes what is waiting. True when nothing is left unwritten.
  [[nodiscard]] static bool Flush();
  [[nodiscard]] static bool storeOpen();
  [[nodiscard]] static std::size_t pendingCount();

  // Closes the store, dropping waiting events (tests). Live recorders stay attached.
  static void ResetState();

 private:
  friend class AnalyticsRecorder;
  static void Attach(AnalyticsRecorder* recorder);
  static void Detach(AnalyticsRecorder* recorder);
};

}  // namespace engine
