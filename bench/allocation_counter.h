#pragma once
// Counts the main thread's heap allocations while `counting` is set, by replacing the global
// allocation functions. Include it from exactly one source file of a benchmark program.
// VESK_ALLOC_TRACE=N prints the call stacks of the first N counted allocations to stderr, to find
// where an allocation that should not happen comes from (addresses: feed them to addr2line).
#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace bench_alloc {

inline thread_local bool counting = false;
inline std::atomic<long> allocations{0};

inline long TracesLeft() {
  static long left = [] {
    const char* n = std::getenv("VESK_ALLOC_TRACE");
    void* warm[1];
    (void)backtrace(warm, 1);  // loads the unwinder now, not inside a traced allocation
    return n ? std::atol(n) : 0L;
  }();
  return left;
}

inline void Trace(std::size_t n) {
  static thread_local bool inside = false;
  static long printed = 0;
  if (inside || printed >= TracesLeft()) return;
  inside = true;
  ++printed;
  char line[64];
  const int len = __builtin_snprintf(line, sizeof line, "-- allocation of %zu bytes:\n", n);
  (void)!write(2, line, static_cast<std::size_t>(len));
  void* frames[32];
  backtrace_symbols_fd(frames, backtrace(frames, 32), 2);
  inside = false;
}

}  // namespace bench_alloc

// free matches malloc here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (bench_alloc::counting) {
    bench_alloc::allocations.fetch_add(1, std::memory_order_relaxed);
    bench_alloc::Trace(n);
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  if (bench_alloc::counting) {
    bench_alloc::allocations.fetch_add(1, std::memory_order_relaxed);
    bench_alloc::Trace(n);
  }
  const std::size_t align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
