#pragma once
// The lights that reach each screen tile, found on the CPU each frame: a forward renderer's
// light grid, so that one batched draw can be lit by many lights while each pixel loops over
// only the few near it. Tiles hold up to kPerTile lights (the nearest to the camera win).
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct GridLight {
  glm::vec3 position{0.f};
  float range = 0;  // world units
};

class LightGrid {
 public:
  static constexpr int kPerTile = 16;
  static constexpr int kTileSize = 32;  // pixels
  static constexpr std::uint8_t kEnd = 255;

  // Lights in order of priority (nearest first); indices in the grid are positions in `lights`
  // (up to 254).
  void Build(const std::vector<GridLight>& lights, const glm::mat4& viewProj, glm::vec3 cameraPos, int width, int height);

  [[nodiscard]] int tilesX() const { return tilesX_; }
  [[nodiscard]] int tilesY() const { return tilesY_; }
  // tilesY rows of tilesX x kPerTile bytes, kEnd after the last light of a tile.
  [[nodiscard]] const std::vector<std::uint8_t>& cells() const { return cells_; }
  // The lights of tile (x, y), for tests.
  [[nodiscard]] std::vector<int> LightsOf(int tileX, int tileY) const;

 private:
  int tilesX_ = 0, tilesY_ = 0;
  std::vector<std::uint8_t> cells_;
  std::vector<std::uint8_t> counts_;
};

}  // namespace engine
