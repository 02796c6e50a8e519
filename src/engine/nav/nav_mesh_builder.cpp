/*
 * Turns world-space triangles and area volumes into the bytes of one Detour tile. Bake runs the
 * Baker's stages in a fixed order and stops at the first failure, because each stage reads what
 * earlier ones left: solid_ feeds chf_, chf_ feeds cset_, and those feed pmesh_ and dmesh_. Smart
 * pointers hold these structures, so a bake that stops halfway still frees them.
 */
#include "engine/nav/nav_mesh_builder.h"

#include "engine/nav/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Recast objects come from its own allocator and must go back through the matching free function,
// not delete.
struct FreeHeightfield {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Largest grid one tile is baked on [cells].
constexpr long long kMaxCells = 4000LL * 4000LL;

// Recast keeps 0 for "no area"; engine area i is stored as i + 1 until the polygons are made.
unsigned char RecastArea(int area) {
  // Walkable 0 becomes 1 and Jump 2 becomes 3, while Not Walkable becomes the null area, which
  // later stages leave out of the mesh.
  return area == NavMesh::kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

// One bake: each stage reads what the one before made and frees what is no longer needed.
// A stage that fails says why in `error` and returns false.
class Baker {
 public:
  explicit Baker(const NavBuildInput& input)
      : input_(input),
        s_(input.settings),
        nverts_(static_cast<int>(input.vertices.size() / 3)),
        ntris_(static_cast<int>(input.triangleCount())) {}

  std::string error;

  bool Configure();
  bool Rasterize();
  bool FilterAndErode();
  bool MarkVolumes();
  bool BuildRegions();
  bool BuildContours();
  bool BuildPolygons();
  bool CreateTile(std::vector<std::uint8_t>& out);

 private:
  bool Fail(const char* why) {
    error = why;
    return false;
  }

  // Both references point into the caller's input, so a Baker must not outlive it.
  const NavBuildInput& input_;
  const NavMeshBuildSettings& s_;
  const int nverts_;
  const int ntris_;
  // False turns off Recast's logging and timers.
  rcContext ctx_{false};
  rcConfig cfg_{};
  std::unique_ptr<rcHeightfield, FreeHeightfield> solid_;
  std::unique_ptr<rcCompactHeightfield, FreeCompact> chf_;
  std::unique_ptr<rcContourSet, FreeContours> cset_;
  std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh_;
  std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh_;
};

bool Baker::Configure() {
  if (ntris_ == 0) return Fail("no navigation source geometry");
  // The negated comparisons refuse NaN as well as zero for these three sizes.
  if (!(s_.agentRadius > 0) || !(s_.agentHeight > 0) || !(s_.cellHeight > 0) || s_.agentClimb < 0)
    return Fail("agent radius, height and cell height must be positive");
  cfg_.cs = s_.cellSize > 0 ? s_.cellSize : s_.agentRadius / 3.f;
  cfg_.ch = s_.cellHeight;
  cfg_.walkableSlopeAngle = std::clamp(s_.agentSlope, 0.f, 89.9f);
  // Height and radius round up so clearance is not less than asked, and climb rounds down so no
  // higher step is let through. With 0.1 m cells a height of 1.95 m takes 20 cells, and a climb of
  // 0.45 m takes 4.
  cfg_.walkableHeight = static_cast<int>(std::ceil(s_.agentHeight / cfg_.ch));
  cfg_.walkableClimb = static_cast<int>(std::floor(s_.agentClimb / cfg_.ch));
  cfg_.walkableRadius = static_cast<int>(std::ceil(s_.agentRadius / cfg_.cs));
  cfg_.maxEdgeLen = static_cast<int>(12.f / cfg_.cs);
  cfg_.maxSimplificationError = 1.3f;
  // Square metres become a number of cells: 2 m² at a cell size of 0.25 m is 2 / 0.0625 = 32.
  cfg_.minRegionArea = static_cast<int>(std::max(s_.minRegionArea, 0.f) / (cfg_.cs * cfg_.cs));
  // Already in cells, so the ground it covers changes with the cell size: 25 m² at 0.25 m.
  cfg_.mergeRegionArea = 400;
  cfg_.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // The two detail values are in world units, unlike the cell counts above.
  cfg_.detailSampleDist = cfg_.cs * 6.f;
  cfg_.detailSampleMaxError = cfg_.ch;
  rcCalcBounds(input_.vertices.data(), nverts_, cfg_.bmin, cfg_.bmax);
  rcCalcGridSize(cfg_.bmin, cfg_.bmax, cfg_.cs, &cfg_.width, &cfg_.height);
  // Widened before multiplying, since the product of two large int dimensions could overflow.
  if (static_cast<long long>(cfg_.width) * cfg_.height > kMaxCells)
    return Fail("the geometry is too large for one navigation tile at this cell size");
  return true;
}

// Walkable triangles (by slope, then by their own area) into a grid of solid spans.
bool Baker::Rasterize() {
  solid_.reset(rcAllocHeightfield());
  if (!solid_ ||
      !rcCreateHeightfield(&ctx_, *solid_, cfg_.width, cfg_.height, cfg_.bmin, cfg_.bmax, cfg_.cs, cfg_.ch))
    return Fail("cannot create the height field");
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris_), 0);
  rcMarkWalkableTriangles(&ctx_, cfg_.walkableSlopeAngle, input_.vertices.data(), nverts_, input_.triangles.data(),
                          ntris_, areas.data());
  // Triangles too steep to walk keep the null area. They are still rasterized, as are Not Walkable
  // ones, so they stand as obstacles.
  for (std::size_t i = 0; i < areas.size(); ++i)
    if (areas[i] != RC_NULL_AREA) areas[i] = RecastArea(input_.triangleAreas[i]);
  // Where spans merge with tops no further apart than the climb, the larger area id is kept.
  if (!rcRasterizeTriangles(&ctx_, input_.vertices.data(), nverts_, input_.triangles.data(), areas.data(), ntris_,
                            *solid_, cfg_.walkableClimb))
    return Fail("cannot rasterize the triangles");
  return true;
}

// Drops spans an agent cannot stand on (low ceilings, ledges), keeps steps it can climb, and
// shrinks the open space by the agent's radius.
bool Baker::FilterAndErode() {
  // Runs first because it makes low obstacles walkable again, which the ledge and headroom filters
  // may then take back.
  rcFilterLowHangingWalkableObstacles(&ctx_, cfg_.walkableClimb, *solid_);
  rcFilterLedgeSpans(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb, *solid_);
  rcFilterWalkableLowHeightSpans(&ctx_, cfg_.walkableHeight, *solid_);
  chf_.reset(rcAllocCompactHeightfield());
  if (!chf_ || !rcBuildCompactHeightfield(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb, *solid_, *chf_) ||
      !rcErodeWalkableArea(&ctx_, cfg_.walkableRadius, *chf_))
    return Fail("cannot build the compact height field");
  // The compact field holds its own copy of the open space, so the solid spans can go.
  solid_.reset();
  return true;
}

// Runs after erosion, so volume edges are not shrunk by the radius, and before regions, which
// split where areas differ. Recast skips cells that are already null, so a volume cannot make
// blocked ground walkable. Where volumes overlap the later one wins, except over ground an earlier
// one made unwalkable.
bool Baker::MarkVolumes() {
  for (const NavAreaVolume& v : input_.volumes) {
    float verts[12];
    for (int i = 0; i < 4; ++i) {
      verts[i * 3] = v.corners[static_cast<std::size_t>(i)].x;
      verts[i * 3 + 1] = v.minY;
      verts[i * 3 + 2] = v.corners[static_cast<std::size_t>(i)].z;
    }
    rcMarkConvexPolyArea(&ctx_, verts, 4, v.minY, v.maxY, RecastArea(v.area), *chf_);
  }
  return true;
}

bool Baker::BuildRegions() {
  // The watershed in rcBuildRegions reads the distance field, so that must be built first. The
  // border is 0 because there are no neighbouring tiles.
  if (!rcBuildDistanceField(&ctx_, *chf_) ||
      !rcBuildRegions(&ctx_, *chf_, 0, cfg_.minRegionArea, cfg_.mergeRegionArea))
    return Fail("cannot build regions");
  return true;
}

bool Baker::BuildContours() {
  cset_.reset(rcAllocContourSet());
  if (!cset_ || !rcBuildContours(&ctx_, *chf_, cfg_.maxSimplificationError, cfg_.maxEdgeLen, *cset_))
    return Fail("cannot build contours");
  return true;
}

// Polygons and their height detail; engine areas come back from Recast's shifted ones, and each
// polygon's flags hold the bit of its area, which area masks select on.
bool Baker::BuildPolygons() {
  pmesh_.reset(rcAllocPolyMesh());
  if (!pmesh_ || !rcBuildPolyMesh(&ctx_, *cset_, cfg_.maxVertsPerPoly, *pmesh_)) return Fail("cannot build polygons");
  dmesh_.reset(rcAllocPolyMeshDetail());
  if (!dmesh_ ||
      !rcBuildPolyMeshDetail(&ctx_, *pmesh_, *chf_, cfg_.detailSampleDist, cfg_.detailSampleMaxError, *dmesh_))
    return Fail("cannot build the detail mesh");
  cset_.reset();
  // Freed only now because the detail mesh samples its heights from the compact field.
  chf_.reset();
  if (pmesh_->npolys == 0) return Fail("nothing walkable was found");
  // Polygons store 16-bit vertex indices, and 0xffff marks an unused slot.
  if (pmesh_->nverts >= 0xffff) return Fail("too many vertices for one navigation tile");
  for (int i = 0; i < pmesh_->npolys; ++i) {
    // Jump, stored as 3, returns to 2 and gets flag 1 << 2 = 4. The limit of 15 keeps the bit
    // within the 16-bit flags.
    const int area = std::max(pmesh_->areas[i] - 1, 0);
    pmesh_->areas[i] = static_cast<unsigned char>(area);
    pmesh_->flags[i] = static_cast<unsigned short>(1u << static_cast<unsigned>(std::min(area, 15)));
  }
  return true;
}

bool Baker::CreateTile(std::vector<std::uint8_t>& out) {
  dtNavMeshCreateParams p{};
  p.verts = pmesh_->verts;
  p.vertCount = pmesh_->nverts;
  p.polys = pmesh_->polys;
  p.polyAreas = pmesh_->areas;
  p.polyFlags = pmesh_->flags;
  p.polyCount = pmesh_->npolys;
  p.nvp = pmesh_->nvp;
  p.detailMeshes = dmesh_->meshes;
  p.detailVerts = dmesh_->verts;
  p.detailVertsCount = dmesh_->nverts;
  p.detailTris = dmesh_->tris;
  p.detailTriCount = dmesh_->ntris;
  // Detour wants these in world units, so they come from the settings and not from the cell counts
  // in cfg_.
  p.walkableHeight = s_.agentHeight;
  p.walkableRadius = s_.agentRadius;
  p.walkableClimb = s_.agentClimb;
  rcVcopy(p.bmin, pmesh_->bmin);
  rcVcopy(p.bmax, pmesh_->bmax);
  p.cs = cfg_.cs;
  p.ch = cfg_.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return Fail("cannot create the navigation data");
  // Copied out so the result owns plain bytes; the original buffer is Detour's and must go back
  // through dtFree.
  out.assign(data, data + size);
  dtFree(data);
  return true;
}

}  // namespace

NavBakeResult NavMeshBuilder::Bake(const NavBuildInput& input) {
  Baker bake(input);
  NavBakeResult result;
  const bool ok = bake.Configure() && bake.Rasterize() && bake.FilterAndErode() && bake.MarkVolumes() &&
                  bake.BuildRegions() && bake.BuildContours() && bake.BuildPolygons() && bake.CreateTile(result.bytes);
  if (!ok) {
    // ok() tests for bytes, so a failed bake must leave none.
    result.bytes.clear();
    result.error = std::move(bake.error);
  }
  return result;
}

}  // namespace engine
