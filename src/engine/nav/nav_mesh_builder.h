#pragma once
// Bakes build input into navigation mesh bytes with Recast (one tile).
#include "engine/nav/nav_build_input.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class NavMeshBuilder {
 public:
  // Empty on failure, with the reason in `error`.
  [[nodiscard]] static std::vector<std::uint8_t> Bake(const NavBuildInput& input, std::string& error);
};

}  // namespace engine
