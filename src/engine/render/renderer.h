#pragma once
// Draws a world in phase 9: every enabled camera in increasing depth, into the screen or its
// render texture, then the post pass and the interface. Per camera: frustum and layer culling;
// opaque objects sorted by program, material and mesh and drawn as instanced batches (one draw
// per run of equal keys); transparent ones back to front, neighbours of equal material and mesh
// in one instanced draw; per-pixel lighting from a screen-tile
// light grid; a shadow map for the nearest shadow-casting spot light where quality allows it;
// ambient, fog, emissive; line renderers, world text and world-space canvases. Needs a current
// GL context; headless worlds never have one.
#include "engine/core/world_system.h"
#include "engine/gpu/device.h"
#include "engine/gpu/image_file.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Camera;

// Passes a frame is made of; the render benchmark leaves some out to see what each costs.
enum RenderPass : unsigned {
  kShadowPass = 1u << 0,
  kOpaquePass = 1u << 1,
  kTransparentPass = 1u << 2,
  kPostPass = 1u << 3,
  kUiPass = 1u << 4,
};

struct RendererOptions {
  std::filesystem::path assetRoot;    // shaders/ and texture paths; empty: the default asset root
  std::filesystem::path builtAssets;  // generated textures and fonts; empty: the build's
  unsigned skipPasses = 0;            // RenderPass bits left out (profiling only)
};

// What the last frame cost.
struct RenderStats {
  gpu::FrameCounters gpu;
  double cpuMilliseconds = 0;   // CPU time of the calling thread in Draw (waits for the GPU excluded)
  // The same without the time inside draw calls (gpu.drawCallCpuMilliseconds: the driver's
  // share, all vertex work on a software rasteriser): what the renderer itself costs.
  double ownCpuMilliseconds = 0;
  double wallMilliseconds = 0;  // Draw from start to end, waits included
  int cameras = 0;
  int visibleObjects = 0;
  int lights = 0;
  int batches = 0;
  int uiCanvasesBuilt = 0;  // overlay canvases whose triangles were built anew (the rest reused)
};

class Renderer : public WorldSystem {
 public:
  explicit Renderer(RendererOptions options = {});
  ~Renderer() override;

  [[nodiscard]] int order() const override { return 1000; }
  void Draw(World& world) override;

  // The drawable's size in pixels; Screen's size until set (the window sets it on resize).
  void SetSurfaceSize(int width, int height);
  [[nodiscard]] const RenderStats& stats() const { return stats_; }
  // True when every shader program built; a broken one is logged once and its draws skipped.
  [[nodiscard]] bool programsReady() const;
  // The screen as drawn by the last frame (read before the window swaps).
  [[nodiscard]] gpu::Image ReadScreen() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
};

}  // namespace engine
