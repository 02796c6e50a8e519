/*
 * Owns at most one sync object: Place deletes the old one before making another, and Wait deletes
 * it even after a timeout.
 */
#include "engine/gpu/fence.h"

#include <epoxy/gl.h>

namespace engine::gpu {

Fence::~Fence() { Release(); }

void Fence::Release() {
  if (sync_) glDeleteSync(static_cast<GLsync>(sync_));
  sync_ = nullptr;
}

void Fence::Place() {
  Release();
  sync_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool Fence::Wait(std::uint64_t timeoutNs) {
  if (!sync_) return true;
  // The flush flag gets the fence itself submitted; left in an unflushed queue, it might not
  // signal before the timeout.
  const GLenum r = glClientWaitSync(static_cast<GLsync>(sync_), GL_SYNC_FLUSH_COMMANDS_BIT, timeoutNs);
  Release();
  return r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED;
}

}  // namespace engine::gpu
