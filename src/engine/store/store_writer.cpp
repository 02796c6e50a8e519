/*
 * Moves setting changes from the calling thread to one writer thread that commits them to the
 * file. Callers fill the inbox and draw a ticket under the mutex; Run takes the inbox, commits it
 * outside the lock, then publishes the ticket that Wait looks for. Changes from failed commits
 * gather in a retry batch that the next commit carries.
 */
#include "engine/store/store_writer.h"

#include "engine/core/log.h"

#include <utility>

namespace engine {

// The thread starts here, and thread_ is the last member declared, so everything Run touches is
// already constructed.
StoreWriter::StoreWriter(std::unique_ptr<StoreFile> file)
    : file_(std::move(file)), thread_([this] { Run(); }) {}

StoreWriter::~StoreWriter() { Stop(); }

std::uint64_t StoreWriter::HandOver(SettingsBatch& batch, bool waitForRoom) {
  std::uint64_t ticket = 0;
  {
    std::unique_lock lock(mutex_);
    if (!inbox_.empty()) {
      if (!waitForRoom) return 0;
      room_.wait(lock, [&] { return inbox_.empty(); });
    }
    std::swap(inbox_, batch);
    ticket = ++submitted_;
  }
  wake_.notify_one();
  return ticket;
}

std::uint64_t StoreWriter::Flush() {
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(mutex_);
    flush_ = true;
    ticket = ++submitted_;
  }
  wake_.notify_one();
  return ticket;
}

bool StoreWriter::Wait(std::uint64_t ticket) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return finished_ >= ticket; });
  return lastOk_;
}

void StoreWriter::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void StoreWriter::Run() {
  for (;;) {
    std::uint64_t ticket = 0;
    bool stop = false;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return !inbox_.empty() || stopping_ || flush_; });
      std::swap(inbox_, working_);  // the inbox gets the empty batch back
      flush_ = false;
      // The newest ticket covers all earlier ones: if tickets 5 and 6 were drawn before this
      // point, one commit finishes both. That is why Wait compares with >=.
      ticket = submitted_;
      stop = stopping_;
    }
    room_.notify_one();
    const bool ok = CommitWorking();
    {
      std::lock_guard lock(mutex_);
      finished_ = ticket;
      lastOk_ = ok;
    }
    done_.notify_all();
    if (stop) return;
  }
}

bool StoreWriter::CommitWorking() {
  const bool retrying = !retry_.empty();
  if (working_.empty() && !retrying) return true;
  // New changes are merged on top of the older failed ones, so one transaction writes both and the
  // newer value wins.
  if (retrying) KeepForRetry(working_);
  std::string error;
  const bool ok = file_->Commit(retrying ? retry_ : working_, error);
  if (ok) {
    retry_.Reset();
    retrySlots_.clear();
  } else if (!retrying) {
    KeepForRetry(working_);
  }
  working_.Reset();

  if (!ok && !failing_.exchange(true, std::memory_order_relaxed))
    Log::Error(
        "Settings store {}: writing failed ({}); values stay in memory and are written "
        "again with the next change",
        file_->path().string(), error);
  if (ok && failing_.exchange(false, std::memory_order_relaxed))
    Log::Info("Settings store {}: writing works again", file_->path().string());
  return ok;
}

void StoreWriter::KeepForRetry(const SettingsBatch& failed) {
  // Keys that follow a clear must be added afresh, not put into slots recorded before it.
  if (failed.clearsAll()) {
    retry_.DeleteAll();
    retrySlots_.clear();
  }
  for (const auto& change : failed.changes()) {
    if (auto it = retrySlots_.find(change.key); it != retrySlots_.end()) {
      retry_.Replace(it->second, change.value);
    } else {
      retrySlots_.emplace(change.key, retry_.Add(change.key, change.value));
    }
  }
}

}  // namespace engine
