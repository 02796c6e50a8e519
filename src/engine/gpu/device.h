#pragma once
// The draw calls and pipeline state, behind a small cache so that redundant binds never reach
// the driver; it also counts what a frame cost (draw calls, program and texture binds, state
// changes, triangles) for benchmarks. One per context; main thread only.
#include <cstdint>

namespace engine::gpu {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { None, Back, Front };
enum class DepthMode { Off, TestWrite, TestOnly };

struct FrameCounters {
  std::uint64_t drawCalls = 0;
  std::uint64_t programBinds = 0;
  std::uint64_t textureBinds = 0;
  std::uint64_t stateChanges = 0;  // every cached change that reached the driver, binds included
  std::uint64_t triangles = 0;
  // CPU time of the calling thread inside draw calls: a software driver shades vertices and
  // bins triangles there, which is GPU work however it is paid for.
  double drawCallCpuMilliseconds = 0;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;  // pixels from the bottom-left
  friend bool operator==(const Rect&, const Rect&) = default;
};

class Device {
 public:
  // Forgets the cache (after code outside the device touched GL).
  void Invalidate();

  void UseProgram(unsigned program);
  void BindTexture(int unit, unsigned texture);
  void BindVertexArray(unsigned vao);
  void BindFramebuffer(unsigned framebuffer);
  [[nodiscard]] unsigned framebuffer() const { return framebuffer_; }
  void SetViewport(const Rect& r);
  // A zero-sized rectangle turns scissoring off.
  void SetScissor(const Rect& r);
  void SetBlend(BlendMode mode);
  void SetDepth(DepthMode mode);
  void SetCull(CullMode mode);
  void SetColorWrite(bool on);
  // Which winding faces the viewer: a mirroring view (a left-handed world seen through a
  // right-handed projection) turns counter-clockwise triangles clockwise on screen.
  void SetFrontFaceClockwise(bool clockwise);
  void SetDepthBias(float factor, float units);  // 0, 0 is off

  void Clear(float r, float g, float b, float a, bool color = true, bool depth = true);
  // Triangles; 32-bit indices from the bound vertex array.
  void DrawIndexed(int indexCount, int instances = 1, std::size_t firstIndexByte = 0);
  void DrawTriangles(int firstVertex, int vertexCount);

  // Waits until the GPU has finished everything issued (benchmarks time whole frames).
  static void Finish();

  [[nodiscard]] const FrameCounters& counters() const { return counters_; }
  void ResetCounters() { counters_ = {}; }

 private:
  FrameCounters counters_;
  unsigned program_ = ~0u;
  unsigned textures_[16] = {};
  bool texturesKnown_ = false;
  int activeUnit_ = -1;
  unsigned vao_ = ~0u;
  unsigned framebuffer_ = ~0u;
  Rect viewport_{-1, -1, -1, -1};
  Rect scissor_{-1, -1, -1, -1};
  int blend_ = -1;
  int depth_ = -1;
  int cull_ = -1;
  int colorWrite_ = -1;
  int frontCw_ = -1;
  float bias_[2] = {-1.f, -1.f};
};

}  // namespace engine::gpu
