#include "engine/render/light_grid.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

float LightGrid::SliceScale() { return static_cast<float>(kSlices - 1) / std::log2(kSliceFar / kSliceNear); }

int LightGrid::SliceOf(float viewDepth) {
  // Slice 0 is everything nearer than kSliceNear; the rest split the depths exponentially.
  if (!(viewDepth >= kSliceNear)) return 0;
  const int s = 1 + static_cast<int>(std::floor(std::log2(viewDepth / kSliceNear) * SliceScale()));
  return std::clamp(s, 0, kSlices - 1);
}

void LightGrid::Build(const std::vector<GridLight>& lights, const glm::mat4& viewProj, glm::vec3 cameraPos,
                      glm::vec3 cameraForward, int width, int height) {
  tilesX_ = std::max(1, (width + kTileSize - 1) / kTileSize);
  tilesY_ = std::max(1, (height + kTileSize - 1) / kTileSize);
  const std::size_t clusters = static_cast<std::size_t>(tilesX_ * tilesY_ * kSlices);
  cells_.assign(clusters * kPerTile, kEnd);
  counts_.assign(clusters, 0);
  const int n = std::min<int>(static_cast<int>(lights.size()), 254);
  for (int i = 0; i < n; ++i) {
    const GridLight& l = lights[static_cast<std::size_t>(i)];
    const float depth = glm::dot(l.position - cameraPos, cameraForward);
    if (depth + l.range < 0) continue;  // wholly behind the camera
    const int s0 = SliceOf(depth - l.range), s1 = SliceOf(depth + l.range);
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
      if (behind == 8) continue;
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
    for (int s = s0; s <= s1; ++s)
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const std::size_t cluster = static_cast<std::size_t>((s * tilesY_ + y) * tilesX_ + x);
          std::uint8_t& count = counts_[cluster];
          if (count >= kPerTile) continue;
          cells_[cluster * kPerTile + count] = static_cast<std::uint8_t>(i);
          ++count;
        }
  }
}

std::vector<int> LightGrid::LightsOf(int tileX, int tileY, int slice) const {
  std::vector<int> out;
  if (tileX < 0 || tileY < 0 || tileX >= tilesX_ || tileY >= tilesY_ || slice < 0 || slice >= kSlices) return out;
  const std::size_t cluster = static_cast<std::size_t>((slice * tilesY_ + tileY) * tilesX_ + tileX);
  for (int k = 0; k < kPerTile; ++k) {
    const std::uint8_t v = cells_[cluster * kPerTile + k];
    if (v == kEnd) break;
    out.push_back(v);
  }
  return out;
}

}  // namespace engine
