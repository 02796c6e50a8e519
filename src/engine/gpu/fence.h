#pragma once
// A point in the GPU's command stream the CPU can wait for. The renderer puts one in at the start
// of a frame, behind the last frame's draws and swap, and waits for it: at most one frame is in
// flight, so input is never more than a frame behind and a software driver never holds the binned
// triangles of several queued frames (on llvmpipe that was 35 MB of the game's memory).
#include <cstdint>

namespace engine::gpu {

class Fence {
 public:
  Fence() = default;
  ~Fence();
  Fence(const Fence&) = delete;
  Fence& operator=(const Fence&) = delete;

  // After everything issued so far; replaces the fence placed before, if any.
  void Place();
  // Until the GPU has passed the fence, or `timeoutNs` has gone by (false then). True at once
  // when no fence is placed. The fence is spent either way.
  bool Wait(std::uint64_t timeoutNs);
  [[nodiscard]] bool placed() const { return sync_ != nullptr; }

 private:
  void Release();
  void* sync_ = nullptr;  // a GLsync
};

}  // namespace engine::gpu
