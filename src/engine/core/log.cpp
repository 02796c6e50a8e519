/*
 * Sends each line to a coloured stderr logger, an optional file logger and the registered sinks,
 * all held in one process-wide state. A mutex guards that state except for the atomic enabled
 * flag, which Write tests before locking. Write does the stderr and file output under the lock,
 * then calls copies of the sinks after releasing it. A file that fails during a write is dropped
 * at the end of that write, and the other outputs go on.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::atomic<bool> enabled{true};
  bool toStderr = true;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  std::string filePath;
  bool fileFailed = false;  // set by the file logger's error handler, under `mutex`
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextToken = 1;
};

LogState& State() {
  // Built on first use, so logging also works from the initialisers of other statics.
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::enabled() { return State().enabled; }

void Log::SetStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

bool Log::OpenFile(const std::filesystem::path& dir, std::string_view name) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::error_code ec;
  // An error here is not checked; it shows when the file is opened below.
  std::filesystem::create_directories(dir, ec);
  const auto path = dir / name;
  auto prev = path;
  prev += ".prev";
  if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, prev, ec);
  try {
    // The true argument truncates, so the log starts empty.
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), true);
    s.file = std::make_shared<spdlog::logger>("vesk-file", sink);
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    // Warnings and errors are flushed at once; info lines may stay buffered until a later flush or
    // close.
    s.file->flush_on(spdlog::level::warn);
    s.filePath = path.string();
    s.fileFailed = false;
    // Called from inside a write (under the mutex): one plain line instead of the library's own
    // report per failed line, then the file is dropped and stderr carries on.
    s.file->set_error_handler([&s](const std::string& why) {
      if (s.fileFailed) return;
      s.fileFailed = true;
      std::fprintf(stderr, "error cannot write the log file %s (%s); logging to stderr only\n", s.filePath.c_str(),
                   why.c_str());
    });
    return true;
  } catch (const spdlog::spdlog_ex&) {
    // Also drops a file left open by an earlier OpenFile.
    s.file.reset();
    return false;
  }
}

void Log::CloseFile() {
  std::lock_guard lock(State().mutex);
  if (State().file) State().file->flush();
  State().file.reset();
  State().fileFailed = false;
}

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  if (!s.enabled) return;
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (s.toStderr) {
      if (!s.console) {
        s.console = std::make_shared<spdlog::logger>(
            "vesk", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        s.console->set_pattern("%^%l%$ %v");
      }
      s.console->log(ToSpd(level), message);
    }
    if (s.file) {
      s.file->log(ToSpd(level), message);
      if (s.fileFailed) s.file.reset();
    }
    sinks.reserve(s.sinks.size());
    for (auto& [token, sink] : s.sinks) sinks.push_back(sink);
  }
  // Called outside the lock so a sink may log or remove itself.
  for (auto& sink : sinks) sink(level, message);
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  const int token = State().nextToken++;
  State().sinks.emplace_back(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) {
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  // A Write that has already copied the list can still call this sink after its removal.
  std::erase_if(sinks, [token](const auto& entry) { return entry.first == token; });
}

}  // namespace engine
