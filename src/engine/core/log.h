#pragma once
// The engine's one log. Lines go to stderr and, once OpenFile is called, to a file in the user
// data directory. A global enabled flag silences everything (the game turns it off unless a
// scene asks for logging).
#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void SetEnabled(bool enabled);
  [[nodiscard]] static bool enabled();

  // Opens `dir/name`; an existing file from the previous run is kept as `name.prev`.
  // Returns false (and keeps logging to stderr) when the file cannot be opened.
  static bool OpenFile(const std::filesystem::path& dir, std::string_view name = "vesk.log");
  static void CloseFile();
  // Stderr output can be turned off (tests keep it quiet, recording sinks still see lines).
  static void SetStderr(bool on);

  static void Write(LogLevel level, std::string_view message);

  template <typename... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    if (enabled()) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warning(fmt::format_string<Args...> f, Args&&... args) {
    if (enabled()) Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    if (enabled()) Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  // A sink sees every line written while the log is enabled. Returns a token for RemoveSink.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int token);
};

[[nodiscard]] std::string_view ToString(LogLevel level);

}  // namespace engine
