#include "engine/core/routine.h"

#include "engine/core/async_operation.h"
#include "engine/core/routine_scheduler.h"

#include <new>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define VESK_FRAME_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESK_FRAME_POISON 1
#endif
#endif
#ifdef VESK_FRAME_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

// Routine frames are kept on per-thread free lists, one per 64-byte size class up to 1 KiB;
// larger frames go straight to the heap. A free block holds the link to the next one.
// Blocks go back with the unsized ::operator delete: clang declares the sized one only with
// -fsized-deallocation.
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 16;
constexpr std::size_t kFramesKept = 64;  // per class

struct FreeFrame {
  FreeFrame* next;
};

// Trivially destructible, so it can still be read after the owner below has gone.
struct FramePool {
  FreeFrame* head[kFrameClasses];
  std::size_t count[kFrameClasses];
  bool alive;
  bool released;
};
thread_local FramePool framePool{};

// Frees the lists when the thread ends; frames freed after that go straight to the heap.
struct FramePoolOwner {
  FramePoolOwner() { framePool.alive = true; }
  ~FramePoolOwner() {
    framePool.alive = false;
    framePool.released = true;
    for (std::size_t c = 0; c < kFrameClasses; ++c) {
      while (FreeFrame* f = framePool.head[c]) {
#ifdef VESK_FRAME_POISON
        ASAN_UNPOISON_MEMORY_REGION(f, (c + 1) * kFrameClass);
#endif
        framePool.head[c] = f->next;
        ::operator delete(f);
      }
      framePool.count[c] = 0;
    }
  }
};

bool PoolReady() {
  if (framePool.alive) return true;
  if (framePool.released) return false;
  thread_local FramePoolOwner owner;
  return framePool.alive;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = size ? (size - 1) / kFrameClass : 0;
  if (c >= kFrameClasses) return ::operator new(size);
  if (!PoolReady()) return ::operator new((c + 1) * kFrameClass);
  if (FreeFrame* f = framePool.head[c]) {
#ifdef VESK_FRAME_POISON
    ASAN_UNPOISON_MEMORY_REGION(f, (c + 1) * kFrameClass);
#endif
    framePool.head[c] = f->next;
    --framePool.count[c];
    return f;
  }
  return ::operator new((c + 1) * kFrameClass);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  const std::size_t c = size ? (size - 1) / kFrameClass : 0;
  if (c >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  const std::size_t bytes = (c + 1) * kFrameClass;
  if (!framePool.alive || framePool.count[c] >= kFramesKept) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = framePool.head[c];
  framePool.head[c] = f;
  ++framePool.count[c];
#ifdef VESK_FRAME_POISON
  // Reads and writes of a freed frame still fault.
  ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(f) + sizeof(FreeFrame), bytes - sizeof(FreeFrame));
#endif
}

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
