#pragma once
// Checks the bytes of one baked navigation tile before Detour reads them. Detour trusts a tile's
// header: its counts size the arrays it indexes and its polygons index vertices and neighbours
// without bounds checks, so a file that passes its own checksum but was written by anyone else
// could make it read or write far outside the data.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class NavTileCheck {
 public:
  NavTileCheck() = delete;

  // Largest tile a bake can produce [bytes]: one tile of at most 4000 x 4000 cells and 65535
  // vertices stays far below this, so anything larger was not baked by us.
  static constexpr std::size_t kMaxTileBytes = 64u << 20;

  // Why `bytes` is not a tile our bake could have written, or nullopt when it is sound: the
  // magic and version; every count non-negative and within Detour's index types; the sections
  // Detour lays out (header, vertices, polygons, links, detail meshes, detail vertices, detail
  // triangles, bounding-volume tree, off-mesh connections, each padded to 4 bytes) adding up to
  // exactly the data's size; and every index inside a section pointing inside its target.
  [[nodiscard]] static std::optional<std::string> Problem(const std::vector<std::uint8_t>& bytes);
};

}  // namespace engine
