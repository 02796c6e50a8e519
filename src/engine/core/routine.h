#pragma once
// Suspendable routines: C++20 coroutines returning engine::Routine, written as member functions
// of behaviours and started with Behaviour::StartRoutine. Every wait suspends until a later
// frame (a wait of zero resumes on the next one); waits are checked in the routine phase of the
// frame. Awaiting another Routine runs it nested and resumes when it ends.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;
struct RoutineTask;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() { error = std::current_exception(); }

    // Frames come from a per-thread free list per size class, so starting routines over and
    // over does not touch the heap once warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
  [[nodiscard]] Handle handle() const { return handle_; }

  // Awaiting a routine from another one runs it nested.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const;

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// ---- waits --------------------------------------------------------------------------------

enum class WaitKind { None, ScaledTime, RealTime, Frame, Predicate };

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;  // [seconds]; negative is treated as zero
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Scaled game time: resumes on the first frame whose Time::time has reached start + seconds.
[[nodiscard]] WaitAwaiter Seconds(double seconds);
// Real time (unaffected by the time scale), measured on realtimeSinceStartup.
[[nodiscard]] WaitAwaiter RealSeconds(double seconds);
[[nodiscard]] WaitAwaiter NextFrame();
// Checked once per frame from the next frame on.
[[nodiscard]] WaitAwaiter Until(std::function<bool()> predicate);
[[nodiscard]] WaitAwaiter Until(std::shared_ptr<AsyncOperation> operation);

}  // namespace engine
