#pragma once
// GL error reporting: in debug builds every wrapped call is checked and a failure is one logged
// error naming the call; release builds skip the glGetError round trip.
namespace engine::gpu {

// Logs (once per distinct call name and error) and clears any pending GL error. False when there was one.
bool CheckGl(const char* call);

#ifdef NDEBUG
#define VESK_GL_CHECK(call) ((void)0)
#else
#define VESK_GL_CHECK(call) ::engine::gpu::CheckGl(call)
#endif

}  // namespace engine::gpu
