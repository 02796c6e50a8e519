/*
 * Lists, for each cluster of the view, the lights whose spheres meet its box. Build sizes the
 * grid, has BuildBounds remake the boxes when they no longer fit, then narrows each light by depth
 * slices, screen rectangle, row boxes and the boxes at the ends of each row. SliceOf and the edges
 * in BuildBounds must agree on the slice spacing, or lights would be tested against boxes at the
 * wrong depth. Cells and boxes are ordered by slice, then row, then tile, and LightsOf reads by
 * the same index.
 */
#include "engine/render/light_grid.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

// 7 / log2(64 / 0.5) is 1 with these constants, so each slice after the first spans a doubling of
// depth.
float LightGrid::SliceScale() { return static_cast<float>(kSlices - 1) / std::log2(kSliceFar / kSliceNear); }

int LightGrid::SliceOf(float viewDepth) {
  // Slice 0 is everything nearer than kSliceNear; the rest split the depths exponentially.
  if (!(viewDepth >= kSliceNear)) return 0;
  // Depth 3 gives log2(6) = 2.58, so slice 3, which covers 2 to 4. The clamp keeps depths from 64
  // on in the last slice.
  const int s = 1 + static_cast<int>(std::floor(std::log2(viewDepth / kSliceNear) * SliceScale()));
  return std::clamp(s, 0, kSlices - 1);
}

void LightGrid::BuildBounds(const glm::mat4& proj, int width, int height) {
  // Remembered so that Build can tell when the boxes are out of date.
  boundsProj_ = proj;
  boundsSize_ = {width, height};
  const glm::mat4 inv = glm::inverse(proj);
  const auto unproject = [&](float x, float y, float z) {
    const glm::vec4 p = inv * glm::vec4(x, y, z, 1);
    return glm::vec3(p) / p.w;
  };
  const float nearDepth = -unproject(0, 0, -1).z;
  float farDepth = -unproject(0, 0, 1).z;
  // With a far plane at 10 the last slice would end before its start at 32, so a short far plane
  // is read as 128.
  if (!std::isfinite(farDepth) || farDepth < kSliceFar) farDepth = std::max(kSliceFar * 2, nearDepth);
  // The view depths where slices start, and where the last one ends.
  std::array<float, kSlices + 1> edges{};
  // A near plane beyond kSliceNear leaves slice 0 flat instead of inside out.
  edges[0] = std::min(nearDepth, kSliceNear);
  // The inverse of SliceOf: slice 3 starts at 0.5 * 2^2 = 2.
  for (int s = 1; s < kSlices; ++s)
    edges[static_cast<std::size_t>(s)] = kSliceNear * std::exp2(static_cast<float>(s - 1) / SliceScale());
  edges[kSlices] = farDepth;
  // Each tile corner's line of sight, from the near plane to the far one.
  const int cx = tilesX_ + 1, cy = tilesY_ + 1;
  // Neighbouring tiles share corners, hence one more line than tiles each way.
  std::vector<std::pair<glm::vec3, glm::vec3>> lines(static_cast<std::size_t>(cx * cy));
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) {
      // The last tile may run past the screen edge: at width 100 the fourth tile ends at pixel
      // 128, which is 1.56 here.
      const float nx = static_cast<float>(x * kTileSize) / static_cast<float>(width) * 2 - 1;
      const float ny = static_cast<float>(y * kTileSize) / static_cast<float>(height) * 2 - 1;
      lines[static_cast<std::size_t>(y * cx + x)] = {unproject(nx, ny, -1), unproject(nx, ny, 1)};
    }
  const auto at = [](const std::pair<glm::vec3, glm::vec3>& l, float depth) {
    const float a = -l.first.z, b = -l.second.z;
    // Slice edges can lie outside the near and far planes; t then leaves 0..1 and the line is
    // simply extended.
    const float t = b != a ? (depth - a) / (b - a) : 0.f;
    return l.first + (l.second - l.first) * t;
  };
  bounds_.resize(static_cast<std::size_t>(tilesX_ * tilesY_ * kSlices));
  // Row boxes grow by min and max below, so they must start inside out on each rebuild.
  rowBounds_.assign(static_cast<std::size_t>(tilesY_ * kSlices), Box{glm::vec3(1e30f), glm::vec3(-1e30f)});
  for (int s = 0; s < kSlices; ++s)
    for (int y = 0; y < tilesY_; ++y)
      for (int x = 0; x < tilesX_; ++x) {
        Box b{glm::vec3(1e30f), glm::vec3(-1e30f)};
        // Bit 0 of k picks the tile's left or right side, bit 1 its lower or upper one, bit 2 the
        // slice's near or far edge.
        for (int k = 0; k < 8; ++k) {
          const auto& l = lines[static_cast<std::size_t>((y + (k >> 1 & 1)) * cx + x + (k & 1))];
          const glm::vec3 p = at(l, edges[static_cast<std::size_t>(s + (k >> 2))]);
          b.lo = glm::min(b.lo, p);
          b.hi = glm::max(b.hi, p);
        }
        bounds_[static_cast<std::size_t>((s * tilesY_ + y) * tilesX_ + x)] = b;
        Box& row = rowBounds_[static_cast<std::size_t>(s * tilesY_ + y)];
        row.lo = glm::min(row.lo, b.lo);
        row.hi = glm::max(row.hi, b.hi);
      }
}

void LightGrid::Build(const std::vector<GridLight>& lights, const glm::mat4& view, const glm::mat4& proj, int width,
                      int height) {
  // Rounded up so that a partial tile counts: height 1080 gives 34 rows. BuildBounds reads these
  // counts, so they are set before it runs.
  tilesX_ = std::max(1, (width + kTileSize - 1) / kTileSize);
  tilesY_ = std::max(1, (height + kTileSize - 1) / kTileSize);
  const std::size_t clusters = static_cast<std::size_t>(tilesX_ * tilesY_ * kSlices);
  cells_.assign(clusters * kCellBytes, 0);
  if (proj != boundsProj_ || boundsSize_ != glm::ivec2(width, height) || bounds_.size() != clusters)
    BuildBounds(proj, width, height);
  const glm::mat4 viewProj = proj * view;
  // Indices must fit in a byte; lights past the first 254 are left out.
  const int n = std::min<int>(static_cast<int>(lights.size()), 254);
  for (int i = 0; i < n; ++i) {
    const GridLight& l = lights[static_cast<std::size_t>(i)];
    if (!(l.range > 0)) continue;  // lit outside the grid
    // The range is used unchanged in view space, which holds only while the view has no scale.
    const glm::vec3 c = glm::vec3(view * glm::vec4(l.position, 1));
    const float depth = -c.z;
    if (depth + l.range < 0) continue;  // wholly behind the camera
    // Depth 3 with range 1.5 spans 1.5 to 4.5, so slices 2 to 4.
    const int s0 = SliceOf(depth - l.range), s1 = SliceOf(depth + l.range);
    // The screen box of the sphere's bounding cube: none when wholly behind the camera, the whole
    // screen when only partly behind. It only bounds the clusters tested against the sphere.
    int x0 = 0, y0 = 0, x1 = tilesX_ - 1, y1 = tilesY_ - 1;
    // With the camera inside the sphere the light can reach any part of the screen, so the full
    // rectangle stays.
    if (glm::length(c) > l.range) {
      glm::vec2 lo(1e9f), hi(-1e9f);
      int behind = 0;
      for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner = l.position + glm::vec3(k & 1 ? l.range : -l.range, k & 2 ? l.range : -l.range,
                                                         k & 4 ? l.range : -l.range);
        const glm::vec4 cc = viewProj * glm::vec4(corner, 1);
        // A corner at or behind the camera cannot be divided by w into a screen position.
        if (cc.w <= 1e-3f) {
          ++behind;
          continue;
        }
        const glm::vec2 ndc = glm::vec2(cc) / cc.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
      }
      if (behind == 8) continue;
      // With some corners behind, the rectangle of the others could be too small, so it is used
      // only when all are in front.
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
    const float r2 = l.range * l.range;
    // Distance from the sphere's centre to the nearest point of the box, squared: outside by (3,
    // 4, 0) is 25, a miss for range 4.
    const auto misses = [&](const Box& b) {
      const glm::vec3 outside = glm::max(glm::max(b.lo - c, c - b.hi), glm::vec3(0.f));
      return glm::dot(outside, outside) > r2;
    };
    for (int s = s0; s <= s1; ++s)
      for (int y = y0; y <= y1; ++y) {
        if (misses(rowBounds_[static_cast<std::size_t>(s * tilesY_ + y)])) continue;
        // Along a row the sphere meets one run of tiles: find its two ends, list what lies between.
        const std::size_t rowStart = static_cast<std::size_t>((s * tilesY_ + y) * tilesX_);
        // If every tile misses, a ends past b and nothing is listed.
        int a = x0, b = x1;
        while (a <= b && misses(bounds_[rowStart + static_cast<std::size_t>(a)])) ++a;
        while (b > a && misses(bounds_[rowStart + static_cast<std::size_t>(b)])) --b;
        for (int x = a; x <= b; ++x) {
          const std::size_t cluster = rowStart + static_cast<std::size_t>(x);
          std::uint8_t& count = cells_[cluster * kCellBytes];
          // A full cluster keeps the lights it has, which is why the order of the input sets the
          // priority.
          if (count >= kPerTile) continue;
          ++count;
          // The count is already raised, so the first index lands in byte 1, after the count
          // itself.
          cells_[cluster * kCellBytes + count] = static_cast<std::uint8_t>(i);
        }
      }
  }
}

std::vector<int> LightGrid::LightsOf(int tileX, int tileY, int slice) const {
  std::vector<int> out;
  // Before the first Build both tile counts are 0, so this also returns empty then.
  if (tileX < 0 || tileY < 0 || tileX >= tilesX_ || tileY >= tilesY_ || slice < 0 || slice >= kSlices) return out;
  const std::size_t cluster = static_cast<std::size_t>((slice * tilesY_ + tileY) * tilesX_ + tileX);
  const std::uint8_t* cell = &cells_[cluster * kCellBytes];
  for (int k = 1; k <= cell[0]; ++k) out.push_back(cell[k]);
  return out;
}

}  // namespace engine
