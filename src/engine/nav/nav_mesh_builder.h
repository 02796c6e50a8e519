#pragma once
// Bakes build input into navigation mesh bytes with Recast (one tile), in Recast's stages:
// voxel grid, rasterized walkable triangles, filtered and eroded open space, area volumes,
// regions, contours, polygons with their detail, then Detour's tile data.
#include "engine/nav/nav_build_input.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct NavBakeResult {
  std::vector<std::uint8_t> bytes;  // one Detour tile; empty when the bake failed
  std::string error;                // why it failed, naming the stage

  [[nodiscard]] bool ok() const { return !bytes.empty(); }
  explicit operator bool() const { return ok(); }
};

class NavMeshBuilder {
 public:
  NavMeshBuilder() = delete;

  // Fails (with the reason) on no geometry, settings that are not positive, a grid over
  // 4000 x 4000 cells, nothing walkable, or a tile of 65535 vertices or more.
  [[nodiscard]] static NavBakeResult Bake(const NavBuildInput& input);
};

}  // namespace engine
