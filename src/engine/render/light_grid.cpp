#include "engine/render/light_grid.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

void LightGrid::Build(const std::vector<GridLight>& lights, const glm::mat4& viewProj, glm::vec3 cameraPos, int width,
                      int height) {
  tilesX_ = std::max(1, (width + kTileSize - 1) / kTileSize);
  tilesY_ = std::max(1, (height + kTileSize - 1) / kTileSize);
  cells_.assign(static_cast<std::size_t>(tilesX_ * tilesY_ * kPerTile), kEnd);
  counts_.assign(static_cast<std::size_t>(tilesX_ * tilesY_), 0);
  const int n = std::min<int>(static_cast<int>(lights.size()), 254);
  for (int i = 0; i < n; ++i) {
    const GridLight& l = lights[static_cast<std::size_t>(i)];
    // The screen box of the sphere's bounding cube: none when wholly behind the camera, the whole
    // screen when only partly behind.
    int x0 = 0, y0 = 0, x1 = tilesX_ - 1, y1 = tilesY_ - 1;
    if (glm::length(cameraPos - l.position) > l.range) {
      glm::vec2 lo(1e9f), hi(-1e9f);
      int behind = 0;
      for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner = l.position + glm::vec3(k & 1 ? l.range : -l.range, k & 2 ? l.range : -l.range,
                                                         k & 4 ? l.range : -l.range);
        const glm::vec4 c = viewProj * glm::vec4(corner, 1);
        if (c.w <= 1e-3f) {
          ++behind;
          continue;
        }
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
      }
      if (behind == 8) continue;  // wholly behind the camera
      if (!behind) {
        if (hi.x < -1 || hi.y < -1 || lo.x > 1 || lo.y > 1) continue;
        const auto tile = [](float ndc, int pixels) {
          return static_cast<int>(std::floor((ndc * 0.5f + 0.5f) * static_cast<float>(pixels) / kTileSize));
        };
        x0 = std::clamp(tile(lo.x, width), 0, tilesX_ - 1);
        x1 = std::clamp(tile(hi.x, width), 0, tilesX_ - 1);
        y0 = std::clamp(tile(lo.y, height), 0, tilesY_ - 1);
        y1 = std::clamp(tile(hi.y, height), 0, tilesY_ - 1);
      }
    }
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        std::uint8_t& count = counts_[static_cast<std::size_t>(y * tilesX_ + x)];
        if (count >= kPerTile) continue;
        cells_[static_cast<std::size_t>((y * tilesX_ + x) * kPerTile + count)] = static_cast<std::uint8_t>(i);
        ++count;
      }
  }
}

std::vector<int> LightGrid::LightsOf(int tileX, int tileY) const {
  std::vector<int> out;
  if (tileX < 0 || tileY < 0 || tileX >= tilesX_ || tileY >= tilesY_) return out;
  for (int k = 0; k < kPerTile; ++k) {
    const std::uint8_t v = cells_[static_cast<std::size_t>((tileY * tilesX_ + tileX) * kPerTile + k)];
    if (v == kEnd) break;
    out.push_back(v);
  }
  return out;
}

}  // namespace engine
