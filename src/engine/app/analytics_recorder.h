#pragma once
// A recording sink for tests: while it lives, every Analytics::Event name is appended to it.
// Several recorders may live at once; each sees every event. Main thread only.
#include <string>
#include <vector>

namespace engine {

class AnalyticsRecorder {
 public:
  AnalyticsRecorder();
  ~AnalyticsRecorder();
  AnalyticsRecorder(const AnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

  // Event names in the order they were recorded.
  [[nodiscard]] const std::vector<std::string>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  friend class Analytics;
  std::vector<std::string> events_;
};

}  // namespace engine
