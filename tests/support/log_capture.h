#pragma once
// Records engine log lines for the lifetime of the object and keeps stderr quiet meanwhile.
#include "engine/core/log.h"

#include <string>
#include <vector>

namespace testing_support {

struct LogLine {
  engine::LogLevel level;
  std::string text;
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
  [[nodiscard]] std::vector<std::string> errors() const;
  [[nodiscard]] int Count(engine::LogLevel level) const;
  // Lines of any level that contain every one of the given parts.
  [[nodiscard]] int CountContaining(std::initializer_list<std::string_view> parts) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int token_;
};

}  // namespace testing_support
