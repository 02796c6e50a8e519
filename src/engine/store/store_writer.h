#pragma once
// The settings store's writer thread. The main thread hands a batch over by swapping it with the
// writer's empty inbox under a mutex; the writer commits it in one transaction, so the main
// thread never waits for the disk unless it asks to (Wait).
//
// Three batches circulate (the main thread's, the inbox, the one being committed) and keep
// their storage, so steady frames allocate nothing on either thread.
//
// A failed commit is logged once per run of failures; its changes are kept (latest per key) and
// written again with the next batch or at Stop, so the file catches up once the disk works.
#include "engine/store/settings_batch.h"
#include "engine/store/store_file.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class StoreWriter {
 public:
  explicit StoreWriter(std::unique_ptr<StoreFile> file);
  ~StoreWriter();  // Stop()
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // Swaps a non-empty `batch` with the inbox and returns its ticket (1, 2, ...); `batch` comes
  // back empty. While the writer has not yet taken the previous batch, returns 0 and leaves
  // `batch` alone (the caller keeps adding to it), unless `waitForRoom`, which waits for that.
  [[nodiscard]] std::uint64_t HandOver(SettingsBatch& batch, bool waitForRoom);
  // Asks for a commit even with nothing new handed over, so changes of failed commits are tried
  // again (the disk may have room now); returns its ticket.
  [[nodiscard]] std::uint64_t Flush();
  // Blocks until the commit of `ticket` has been tried. True when everything up to it is
  // durable, false when that commit failed.
  [[nodiscard]] bool Wait(std::uint64_t ticket);
  // Commits what was handed over, then ends the thread. HandOver must not be called afterwards.
  void Stop();

  // True while the latest commit has failed.
  [[nodiscard]] bool failing() const { return failing_.load(std::memory_order_relaxed); }

 private:
  void Run();
  bool CommitWorking();
  void KeepForRetry(const SettingsBatch& failed);

  std::unique_ptr<StoreFile> file_;

  std::mutex mutex_;
  std::condition_variable wake_;  // the inbox was filled, or Stop
  std::condition_variable room_;  // the inbox was taken
  std::condition_variable done_;  // a commit was tried
  SettingsBatch inbox_;
  std::uint64_t submitted_ = 0;
  std::uint64_t finished_ = 0;
  bool lastOk_ = true;
  bool stopping_ = false;
  bool flush_ = false;
  std::atomic<bool> failing_{false};

  // Writer thread only.
  SettingsBatch working_;
  SettingsBatch retry_;  // changes of failed commits, latest per key
  SettingMap<std::size_t> retrySlots_;
  std::thread thread_;
};

}  // namespace engine
