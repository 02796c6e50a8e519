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

// Recast keeps 0 for "no area"; engine area i is stored as i + 1 until the polygons are made.
unsigned char RecastArea(int area) {
  return area == NavMesh::kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

}  // namespace

std::vector<std::uint8_t> NavMeshBuilder::Bake(const NavBuildInput& input, std::string& error) {
  const NavMeshBuildSettings& s = input.settings;
  const int nverts = static_cast<int>(input.vertices.size() / 3);
  const int ntris = static_cast<int>(input.triangleCount());
  if (ntris == 0) {
    error = "no navigation source geometry";
    return {};
  }
  if (!(s.agentRadius > 0) || !(s.agentHeight > 0) || !(s.cellHeight > 0) || s.agentClimb < 0) {
    error = "agent radius, height and cell height must be positive";
    return {};
  }
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize > 0 ? s.cellSize : s.agentRadius / 3.f;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = std::clamp(s.agentSlope, 0.f, 89.9f);
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = static_cast<int>(std::max(s.minRegionArea, 0.f) / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6.f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(input.vertices.data(), nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (static_cast<long long>(cfg.width) * cfg.height > 4000LL * 4000LL) {
    error = "the geometry is too large for one navigation tile at this cell size";
    return {};
  }

  std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "cannot create the height field";
    return {};
  }
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.vertices.data(), nverts, input.triangles.data(), ntris,
                          areas.data());
  for (std::size_t i = 0; i < areas.size(); ++i)
    if (areas[i] != RC_NULL_AREA) areas[i] = RecastArea(input.triangleAreas[i]);
  if (!rcRasterizeTriangles(&ctx, input.vertices.data(), nverts, input.triangles.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb)) {
    error = "cannot rasterize the triangles";
    return {};
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    error = "cannot build the compact height field";
    return {};
  }
  solid.reset();
  for (const NavAreaVolume& v : input.volumes) {
    float verts[12];
    for (int i = 0; i < 4; ++i) {
      verts[i * 3] = v.corners[static_cast<std::size_t>(i)].x;
      verts[i * 3 + 1] = v.minY;
      verts[i * 3 + 2] = v.corners[static_cast<std::size_t>(i)].z;
    }
    rcMarkConvexPolyArea(&ctx, verts, 4, v.minY, v.maxY, RecastArea(v.area), *chf);
  }
  if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "cannot build regions";
    return {};
  }
  std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    error = "cannot build contours";
    return {};
  }
  std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    error = "cannot build polygons";
    return {};
  }
  std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "cannot build the detail mesh";
    return {};
  }
  if (pmesh->npolys == 0) {
    error = "nothing walkable was found";
    return {};
  }
  if (pmesh->nverts >= 0xffff) {
    error = "too many vertices for one navigation tile";
    return {};
  }
  for (int i = 0; i < pmesh->npolys; ++i) {
    const int area = std::max(pmesh->areas[i] - 1, 0);
    pmesh->areas[i] = static_cast<unsigned char>(area);
    pmesh->flags[i] = static_cast<unsigned short>(1u << static_cast<unsigned>(std::min(area, 15)));
  }

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    error = "cannot create the navigation data";
    return {};
  }
  std::vector<std::uint8_t> bytes(data, data + size);
  dtFree(data);
  return bytes;
}

}  // namespace engine
