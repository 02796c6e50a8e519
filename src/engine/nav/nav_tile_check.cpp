/*
 * Decides whether a byte array can be handed to Detour as a tile, and says what is wrong when it
 * cannot. The checks build on each other: the size admits the header, the header's counts give the
 * section layout, and a layout that fills the data exactly keeps the later record reads inside it.
 * After that, polygons, detail meshes, tree nodes and off-mesh connections are walked and their
 * indices compared with the counts. The first problem found ends the check.
 */
#include "engine/nav/nav_tile_check.h"

#include <DetourNavMesh.h>
#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Rounds up to a multiple of 4: 5 becomes 8, 8 stays 8.
constexpr std::uint64_t Align4(std::uint64_t n) { return (n + 3) & ~std::uint64_t{3}; }

// Detour's tile layout: where each section starts and how long it is [bytes].
struct Layout {
  std::uint64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;
};

// The order of the sections must match the one Detour uses when it adds a tile. With a 100 byte
// header and 3 vertices (36 bytes), the polygons start at 136.
Layout LayoutOf(const dtMeshHeader& h) {
  Layout l{};
  std::uint64_t at = Align4(sizeof(dtMeshHeader));
  auto section = [&](std::uint64_t& start, std::uint64_t bytes) {
    start = at;
    at += Align4(bytes);
  };
  // Expects counts that HeaderProblem has found non-negative; a -1 would turn into a huge length.
  // The 64-bit sums leave room for any int count.
  const auto n = [](int count) { return static_cast<std::uint64_t>(count); };
  section(l.verts, sizeof(float) * 3 * n(h.vertCount));
  section(l.polys, sizeof(dtPoly) * n(h.polyCount));
  section(l.links, sizeof(dtLink) * n(h.maxLinkCount));
  section(l.detailMeshes, sizeof(dtPolyDetail) * n(h.detailMeshCount));
  section(l.detailVerts, sizeof(float) * 3 * n(h.detailVertCount));
  // Three vertex indices and a flag byte per triangle.
  section(l.detailTris, 4 * n(h.detailTriCount));
  section(l.bvTree, sizeof(dtBVNode) * n(h.bvNodeCount));
  section(l.offMesh, sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
  l.end = at;
  return l;
}

template <class T>
T Read(const std::vector<std::uint8_t>& bytes, std::uint64_t at) {
  // Copied out because a byte offset need not be aligned for T. The caller makes sure that the
  // whole T lies inside the data.
  T out;
  std::memcpy(&out, bytes.data() + at, sizeof out);
  return out;
}

bool Finite(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

std::optional<std::string> HeaderProblem(const dtMeshHeader& h) {
  if (h.magic != DT_NAVMESH_MAGIC) return "not a navigation tile";
  if (h.version != DT_NAVMESH_VERSION) return fmt::format("tile version {}", h.version);
  const std::pair<const char*, int> counts[] = {
      {"polygon", h.polyCount},          {"vertex", h.vertCount},
      {"link", h.maxLinkCount},          {"detail mesh", h.detailMeshCount},
      {"detail vertex", h.detailVertCount}, {"detail triangle", h.detailTriCount},
      {"bounding-volume node", h.bvNodeCount}, {"off-mesh connection", h.offMeshConCount},
  };
  for (const auto& [name, count] : counts)
    if (count < 0) return fmt::format("a negative {} count ({})", name, count);
  // Polygons index vertices with 16 bits; Detour fills the links array from its last entry.
  if (h.vertCount < 3 || h.vertCount > 0xffff) return fmt::format("{} vertices", h.vertCount);
  if (h.polyCount < 1 || h.polyCount > 0xffff) return fmt::format("{} polygons", h.polyCount);
  if (h.maxLinkCount < 1) return "no room for links";
  // Detour's builder puts off-mesh links after the ground polygons, each of which has one
  // detail mesh.
  if (h.offMeshConCount > h.polyCount || h.offMeshBase != h.polyCount - h.offMeshConCount)
    return "off-mesh connections outside the polygons";
  // With 10 polygons, 2 of them off-mesh, offMeshBase is 8 and there must be 8 detail meshes.
  if (h.detailMeshCount != h.offMeshBase)
    return fmt::format("{} detail meshes for {} polygons", h.detailMeshCount, h.offMeshBase);
  // A binary tree over n polygons has at most 2n - 1 nodes. Zero passes: the tile then has no
  // tree.
  if (h.bvNodeCount > 2 * h.polyCount) return fmt::format("{} bounding-volume nodes", h.bvNodeCount);
  if (h.x != 0 || h.y != 0 || h.layer != 0) return "not the only tile of its mesh";
  const float params[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor};
  // Comes before the comparison of the bounds, which NaN would slip through.
  if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !Finite(params, 4)) return "a bound that is not a number";
  for (int i = 0; i < 3; ++i)
    if (h.bmin[i] > h.bmax[i]) return "its bounds are inverted";
  if (!(h.bvQuantFactor > 0)) return "no bounding-volume scale";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> NavTileCheck::Problem(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < sizeof(dtMeshHeader))
    return fmt::format("{} bytes is shorter than a tile header", bytes.size());
  if (bytes.size() > kMaxTileBytes)
    return fmt::format("{} bytes is over the {} byte limit of one tile", bytes.size(), kMaxTileBytes);
  const auto h = Read<dtMeshHeader>(bytes, 0);
  if (auto problem = HeaderProblem(h)) return problem;
  const Layout l = LayoutOf(h);
  // An exact match, so neither missing nor trailing bytes pass, and every section lies within the
  // data.
  if (l.end != bytes.size())
    return fmt::format("its header describes {} bytes but it holds {}", l.end, bytes.size());

  // Vertex count of each polygon, needed below to judge the detail triangles.
  std::vector<int> polyVerts(static_cast<std::size_t>(h.polyCount));
  for (int p = 0; p < h.polyCount; ++p) {
    const auto poly = Read<dtPoly>(bytes, l.polys + sizeof(dtPoly) * static_cast<std::uint64_t>(p));
    const bool offMesh = poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
    // Ground polygons come first and off-mesh ones from offMeshBase on, so the type has to agree
    // with the position.
    if (offMesh != (p >= h.offMeshBase)) return fmt::format("polygon {} has the wrong type", p);
    const int minVerts = offMesh ? 2 : 3;
    if (poly.vertCount < minVerts || poly.vertCount > DT_VERTS_PER_POLYGON)
      return fmt::format("polygon {} has {} vertices", p, poly.vertCount);
    for (int v = 0; v < poly.vertCount; ++v) {
      if (poly.verts[v] >= h.vertCount) return fmt::format("polygon {} names vertex {}", p, poly.verts[v]);
      // 0 means no neighbour and polyCount names the last polygon, so only a larger value is
      // refused.
      const unsigned nei = poly.neis[v];
      // Border edges carry the external-link flag and a side; inner ones a polygon index + 1.
      if (!(nei & DT_EXT_LINK) && nei > static_cast<unsigned>(h.polyCount))
        return fmt::format("polygon {} names neighbour {}", p, nei);
    }
    polyVerts[static_cast<std::size_t>(p)] = poly.vertCount;
  }
  for (int p = 0; p < h.detailMeshCount; ++p) {
    const auto d = Read<dtPolyDetail>(bytes, l.detailMeshes + sizeof(dtPolyDetail) * static_cast<std::uint64_t>(p));
    // Added in 64 bits, since a base near the 32-bit limit would wrap round to a small sum and
    // pass.
    if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
        std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount))
      return fmt::format("detail mesh {} reaches outside the detail data", p);
    // Detail indices name the polygon's own corners first, then its extra detail vertices: with 4
    // corners and 2 extra, 0 to 5 are valid.
    const int reach = polyVerts[static_cast<std::size_t>(p)] + d.vertCount;
    for (unsigned t = 0; t < d.triCount; ++t) {
      const std::uint64_t at = l.detailTris + 4 * (std::uint64_t{d.triBase} + t);
      for (int k = 0; k < 3; ++k)
        if (bytes[at + static_cast<std::uint64_t>(k)] >= reach)
          return fmt::format("detail mesh {} names vertex {}", p, bytes[at + static_cast<std::uint64_t>(k)]);
    }
  }
  for (int n = 0; n < h.bvNodeCount; ++n) {
    // A negative i is the distance to skip. At node 3 of 10, -7 lands on the end of the tree and
    // passes, while -8 is refused. Negating in 64 bits keeps the smallest int from overflowing.
    const auto node = Read<dtBVNode>(bytes, l.bvTree + sizeof(dtBVNode) * static_cast<std::uint64_t>(n));
    // Leaves name a polygon; inner nodes skip ahead within the tree.
    if (node.i >= h.polyCount || (node.i < 0 && -static_cast<std::int64_t>(node.i) > h.bvNodeCount - n))
      return fmt::format("bounding-volume node {} points outside the tree", n);
  }
  for (int c = 0; c < h.offMeshConCount; ++c) {
    const auto con = Read<dtOffMeshConnection>(
        bytes, l.offMesh + sizeof(dtOffMeshConnection) * static_cast<std::uint64_t>(c));
    // Connections and their polygons run in step: with offMeshBase 8, connection 1 belongs to
    // polygon 9.
    if (con.poly != static_cast<unsigned>(h.offMeshBase + c))
      return fmt::format("off-mesh connection {} names polygon {}", c, con.poly);
  }
  return std::nullopt;
}

}  // namespace engine
