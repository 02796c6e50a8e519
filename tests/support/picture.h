#pragma once
// Reading properties of a rendered picture (never exact pixels): mean brightness of a region,
// how much of a region differs from a colour. Coordinates are screen pixels, origin bottom-left.
#include "engine/gpu/image_file.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace testing_support {

inline glm::vec3 PixelAt(const engine::gpu::Image& img, int x, int y) {
  x = std::clamp(x, 0, img.width - 1);
  y = std::clamp(y, 0, img.height - 1);
  const std::size_t i = (static_cast<std::size_t>(img.height - 1 - y) * static_cast<std::size_t>(img.width) +
                         static_cast<std::size_t>(x)) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
}

// Mean luma (0..255) of the square of side 2r+1 around (x, y).
inline float MeanLuma(const engine::gpu::Image& img, int x, int y, int r = 6) {
  double sum = 0;
  int n = 0;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const glm::vec3 p = PixelAt(img, x + dx, y + dy);
      sum += 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
      ++n;
    }
  return static_cast<float>(sum / n);
}

inline float MeanLuma(const engine::gpu::Image& img, glm::vec2 p, int r = 6) {
  return MeanLuma(img, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), r);
}

// Fraction of pixels in [x0, x1) x [y0, y1) further than `tolerance` (per channel) from `colour`.
inline float FractionDiffering(const engine::gpu::Image& img, int x0, int y0, int x1, int y1, glm::vec3 colour,
                               float tolerance = 24) {
  int n = 0, differ = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const glm::vec3 d = glm::abs(PixelAt(img, x, y) - colour);
      ++n;
      if (std::max({d.r, d.g, d.b}) > tolerance) ++differ;
    }
  return n ? static_cast<float>(differ) / static_cast<float>(n) : 0.f;
}

}  // namespace testing_support
