/*
 * Keeps a list of pending method calls, each stamped with a due time and the frame it was added
 * on, and fires the due ones from RunDue. Cancelling only flags an entry. Flagged entries are
 * erased at once or, while RunDue is walking the list, at its end.
 */
#include "engine/core/invoke_scheduler.h"

#include "engine/core/behaviour.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

void InvokeScheduler::Add(Behaviour& owner, const MethodInfo& method, double seconds, double repeatRate) {
  calls_.push_back({&owner, owner.handle(), &method, clock_.time + std::max(0.0, seconds),
                    std::max(0.0, repeatRate), clock_.frameCount});
}

void InvokeScheduler::Cancel(const Behaviour& owner) {
  for (auto& c : calls_)
    if (c.owner == &owner) c.cancelled = true;
  // Erasing during a run would shift the indexes RunDue is using.
  if (!running_) std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

void InvokeScheduler::Cancel(const Behaviour& owner, std::string_view name) {
  for (auto& c : calls_)
    if (c.owner == &owner && c.method->name == name) c.cancelled = true;
  if (!running_) std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

bool InvokeScheduler::IsInvoking(const Behaviour& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == &owner && c.method->name == name;
  });
}

void InvokeScheduler::RunDue() {
  ++running_;
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Copy: a call may add calls and grow the vector.
    Call c = calls_[i];
    if (c.cancelled) continue;
    // The owner pointer may be used only while its handle still resolves.
    if (!Object::Resolve(c.ownerHandle)) {
      calls_[i].cancelled = true;
      continue;
    }
    // Even a zero-second call waits for a frame after the one that added it.
    if (clock_.frameCount <= c.frame || clock_.time + kClockTolerance < c.due) continue;
    // Settled before the call, so a one-shot that throws is not retried. Repeats count from the
    // old due time, not from now: due 1.0 with repeat 0.5, run at 1.2, is next due at 1.5.
    if (c.repeat > 0) calls_[i].due = c.due + c.repeat;
    else calls_[i].cancelled = true;
    try {
      c.method->call(*c.owner, {});
    } catch (const std::exception& e) {
      Log::Error("{}: {}.{} (delayed call) threw: {}", c.owner->path(), c.owner->GetType().name, c.method->name,
                 e.what());
    } catch (...) {  // whatever was thrown, it must not end the frame
      Log::Error("{}: {}.{} (delayed call) threw: unknown exception", c.owner->path(), c.owner->GetType().name,
                 c.method->name);
    }
  }
  --running_;
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace engine
