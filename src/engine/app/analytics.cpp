/*
 * Takes in named events, copies them to attached recorders at once and batches them with a
 * timestamp for the open store. A batch is written when it is full or old enough, on request, when
 * the app goes to the background and when the store closes. All of this shares one state behind
 * one mutex: public methods lock it, and the helpers ending in Locked rely on that.
 */
#include "engine/app/analytics.h"

#include "engine/app/analytics_recorder.h"
#include "engine/app/analytics_store.h"
#include "engine/app/application.h"
#include "engine/core/log.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct AnalyticsState {
  std::mutex mutex;
  std::unique_ptr<AnalyticsStore> store;
  std::vector<StoredEvent> pending;
  // Set when an event enters an empty batch; a steady clock keeps the age right when the system
  // time is changed.
  std::chrono::steady_clock::time_point oldestPending;
  // Not owned: a recorder has to be detached before it is destroyed.
  std::vector<AnalyticsRecorder*> recorders;
  // 0 means no background handler is registered.
  int backgroundToken = 0;
};

AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Caller holds the mutex. Waiting events are dropped on failure: the store has logged it, and
// keeping them would only grow memory while the disk is unusable.
bool FlushLocked(AnalyticsState& s) {
  // Having nothing to write, or no store, counts as success.
  if (!s.store || s.pending.empty()) {
    s.pending.clear();
    return true;
  }
  const bool ok = s.store->Append(s.pending);
  s.pending.clear();
  return ok;
}

void CloseLocked(AnalyticsState& s, bool writePending) {
  if (writePending) (void)FlushLocked(s);
  s.pending.clear();
  s.store.reset();
  if (s.backgroundToken != 0) Application::RemoveBackgroundHandler(s.backgroundToken);
  s.backgroundToken = 0;
}

}  // namespace

void Analytics::Event(std::string_view name) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // With nobody listening the event is dropped before its name is checked, so no warning is
  // logged.
  if (!s.store && s.recorders.empty()) return;
  if (name.empty() || name.size() > kMaxNameLength) {
    Log::Warning("Analytics::Event dropped a name of {} bytes (allowed 1..{})", name.size(),
                 kMaxNameLength);
    return;
  }
  for (AnalyticsRecorder* recorder : s.recorders) recorder->events_.emplace_back(name);
  if (!s.store) return;

  const auto now = std::chrono::steady_clock::now();
  if (s.pending.empty()) {
    s.pending.reserve(kBatchSize);
    s.oldestPending = now;
  }
  s.pending.push_back({std::string(name), NowMs()});
  // Age is tested only as an event arrives, so a quiet batch waits for the next event or another
  // flush.
  if (s.pending.size() >= kBatchSize ||
      now - s.oldestPending >= std::chrono::milliseconds(kMaxBatchAgeMs))
    (void)FlushLocked(s);
}

bool Analytics::OpenStore(const std::filesystem::path& file) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Waiting events go to the old store first. If the new file cannot be opened, no store remains
  // open.
  CloseLocked(s, true);
  s.store = AnalyticsStore::Open(file);
  if (!s.store) return false;
  // Phones may kill a backgrounded game without warning; write what is waiting first.
  s.backgroundToken = Application::AddBackgroundHandler([] { (void)Flush(); });
  return true;
}

void Analytics::CloseStore() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  CloseLocked(s, true);
}

// Takes the mutex itself, which is not recursive, so code already holding it must use FlushLocked.
bool Analytics::Flush() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return FlushLocked(s);
}

bool Analytics::storeOpen() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.store != nullptr;
}

std::size_t Analytics::pendingCount() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.pending.size();
}

// Discards waiting events instead of writing them; recorders stay attached.
void Analytics::ResetState() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  CloseLocked(s, false);
}

void Analytics::Attach(AnalyticsRecorder* recorder) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.recorders.push_back(recorder);
}

void Analytics::Detach(AnalyticsRecorder* recorder) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase(s.recorders, recorder);
}

}  // namespace engine
