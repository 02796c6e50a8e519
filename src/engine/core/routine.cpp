#include "engine/core/routine.h"

#include "engine/core/async_operation.h"
#include "engine/core/routine_scheduler.h"

#include <stdexcept>

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto c = h.promise().continuation) return c;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& p = handle_.promise();
  p.task = parent.promise().task;
  p.continuation = parent;
  return handle_;
}

void Routine::await_resume() const {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineTask* task = h.promise().task;
  if (!task) throw std::logic_error("a routine waited without being started by StartRoutine");
  task->resumePoint = h;
  task->wait = kind;
  task->frame = task->clock->frameCount;
  const double s = seconds > 0 ? seconds : 0;
  if (kind == WaitKind::ScaledTime) task->until = task->clock->time + s;
  else if (kind == WaitKind::RealTime) task->until = task->clock->realtimeSinceStartup + s;
  task->predicate = std::move(predicate);
}

WaitAwaiter Seconds(double seconds) { return {WaitKind::ScaledTime, seconds, {}}; }
WaitAwaiter RealSeconds(double seconds) { return {WaitKind::RealTime, seconds, {}}; }
WaitAwaiter NextFrame() { return {WaitKind::Frame, 0, {}}; }
WaitAwaiter Until(std::function<bool()> predicate) { return {WaitKind::Predicate, 0, std::move(predicate)}; }
WaitAwaiter Until(std::shared_ptr<AsyncOperation> operation) {
  return Until([op = std::move(operation)] { return !op || op->isDone(); });
}

}  // namespace engine
