#pragma once
// The lights that reach each cluster of the view, found on the CPU each frame: a forward
// renderer's clustered light grid, so that one batched draw can be lit by many lights while each
// pixel loops over only the few near it. A cluster is a screen tile and a slice of view depth
// (slices grow exponentially with distance), so a near wall does not loop over the lamps of the
// rooms seen beyond it. Clusters hold up to kPerTile lights (the nearest to the camera win).
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct GridLight {
  glm::vec3 position{0.f};
  float range = 0;  // world units; 0 keeps the light out of the grid
};

class LightGrid {
 public:
  static constexpr int kCellBytes = 16;  // a cluster's cell: its count, then its light indices
  static constexpr int kPerTile = kCellBytes - 1;
  static constexpr int kTileSize = 32;  // pixels
  static constexpr int kSlices = 8;
  static constexpr float kSliceNear = 0.5f;  // view depth where the second slice starts
  static constexpr float kSliceFar = 64.f;   // ... and where the last one starts

  // The depth slice of a view depth (distance along the camera's forward axis).
  [[nodiscard]] static int SliceOf(float viewDepth);
  // What the shader multiplies log2(depth / kSliceNear) by to get slice - 1.
  [[nodiscard]] static float SliceScale();

  // Lights in order of priority (nearest first); indices in the grid are positions in `lights`
  // (up to 254). `view`: rigid, looking down -Z (view depth is -z); `proj`: the camera's.
  void Build(const std::vector<GridLight>& lights, const glm::mat4& view, const glm::mat4& proj, int width,
             int height);

  [[nodiscard]] int tilesX() const { return tilesX_; }
  [[nodiscard]] int tilesY() const { return tilesY_; }
  // kSlices x tilesY rows (slice-major) of tilesX cells of kCellBytes: the count of lights, then
  // their indices (a loop without breaks is what a software rasteriser runs fastest).
  [[nodiscard]] const std::vector<std::uint8_t>& cells() const { return cells_; }
  // The lights of tile (x, y) at depth slice `slice`, for tests.
  [[nodiscard]] std::vector<int> LightsOf(int tileX, int tileY, int slice) const;

 private:
  struct Box {
    glm::vec3 lo, hi;
  };
  // Each cluster's box in view space: a light is listed only where its sphere meets the box, not
  // wherever its screen rectangle and depth range cross (that listed nearly three lights a pixel
  // for each one in reach). The boxes change only with the projection and the target's size.
  void BuildBounds(const glm::mat4& proj, int width, int height);

  int tilesX_ = 0, tilesY_ = 0;
  std::vector<std::uint8_t> cells_;
  std::vector<Box> bounds_;
  std::vector<Box> rowBounds_;  // each row of tiles of each slice: most rows a lamp misses whole
  glm::mat4 boundsProj_{0.f};
  glm::ivec2 boundsSize_{0};
};

}  // namespace engine
