/*
 * Collects log lines through a sink that stays registered as long as the object lives, and answers
 * questions about them by scanning the list.
 */
#include "support/log_capture.h"

namespace testing_support {

LogCapture::LogCapture() {
  engine::Log::SetEnabled(true);
  engine::Log::SetStderr(false);
  // The sink holds this, so the object must stay in place and the destructor has to remove it.
  token_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  engine::Log::RemoveSink(token_);
  engine::Log::SetStderr(true);
}

std::vector<std::string> LogCapture::errors() const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.level == engine::LogLevel::Error) out.push_back(line.text);
  return out;
}

int LogCapture::Count(engine::LogLevel level) const {
  int n = 0;
  for (const auto& line : lines_) n += line.level == level;
  return n;
}

int LogCapture::CountContaining(std::initializer_list<std::string_view> parts) const {
  int n = 0;
  for (const auto& line : lines_) {
    bool all = true;
    // Parts may match in any order; with none given, every line counts.
    for (auto part : parts) all = all && line.text.find(part) != std::string::npos;
    n += all;
  }
  return n;
}

}  // namespace testing_support
