#pragma once
// Counts the main thread's heap allocations while `counting` is set, by replacing the global
// allocation functions. Include it from exactly one source file of a benchmark program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_alloc {

inline thread_local bool counting = false;
inline std::atomic<long> allocations{0};

}  // namespace bench_alloc

// free matches malloc here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (bench_alloc::counting) bench_alloc::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
