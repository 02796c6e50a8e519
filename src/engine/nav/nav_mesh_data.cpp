/*
 * Turns the bytes of a baked tile into a Detour mesh and query, and answers path, nearest-point
 * and sliding queries on them. FromBytes checks and loads the tile. Each query then fetches a
 * filter for its area mask, takes the given point to a polygon with findNearestPoly and hands that
 * polygon to the Detour call that does the work. The queries are const but share the search nodes
 * inside query_, so two threads must not query one object at once.
 */
#include "engine/nav/nav_mesh_data.h"

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_tile_check.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

#include <array>
#include <cstring>

namespace engine {
namespace {

// Detour reads these as half sizes, so the box searched is 4 x 8 x 4 m around the point.
constexpr float kExtents[3] = {2.f, 4.f, 2.f};
// A longer corridor loses its far end, so its last polygon is not endRef and the path is Partial.
constexpr int kMaxPolys = 512;
constexpr int kMaxCorners = 256;

// Filters built once per mask and kept while the area costs they hold are current (a game uses
// a few masks; the least recently built entry makes room for a new one).
const dtQueryFilter& FilterFor(int areaMask) {
  struct Entry {
    int mask = 0;
    // Tells an empty slot from one built for mask 0.
    bool used = false;
    dtQueryFilter filter;
  };
  // One set per thread, so no lock is needed. A returned reference holds its mask until eight
  // newer masks have been built on that thread.
  thread_local std::array<Entry, 8> entries;
  thread_local std::size_t next = 0;
  auto costsCurrent = [](const dtQueryFilter& f) {
    for (int i = 0; i < NavMesh::kAreaCount; ++i)
      if (f.getAreaCost(i) != NavMesh::GetAreaCost(i)) return false;
    return true;
  };
  for (Entry& e : entries)
    if (e.used && e.mask == areaMask) {
      // Area costs can change after the filter was built, so a hit refreshes them in place.
      if (!costsCurrent(e.filter))
        for (int i = 0; i < NavMesh::kAreaCount; ++i) e.filter.setAreaCost(i, NavMesh::GetAreaCost(i));
      return e.filter;
    }
  Entry& e = entries[next];
  next = (next + 1) % entries.size();
  e.used = true;
  e.mask = areaMask;
  // Polygon flags have 16 bits, so higher mask bits are dropped: -1 becomes 0xffff.
  e.filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
  e.filter.setExcludeFlags(0);
  for (int i = 0; i < NavMesh::kAreaCount; ++i) e.filter.setAreaCost(i, NavMesh::GetAreaCost(i));
  return e.filter;
}

glm::vec3 Vec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

NavMeshData::~NavMeshData() {
  // The query points into the mesh, so it goes first. Both calls accept null, which a half-built
  // object from FromBytes relies on.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMeshData> NavMeshData::FromBytes(const std::vector<std::uint8_t>& bytes) {
  if (NavTileCheck::Problem(bytes)) return nullptr;  // Detour trusts every count it reads

  std::unique_ptr<NavMeshData> out(new NavMeshData());
  // Detour writes links into the tile it is given, so bytes_ keeps the baked form apart from it.
  out->bytes_ = bytes;
  out->mesh_ = dtAllocNavMesh();
  out->query_ = dtAllocNavMeshQuery();
  if (!out->mesh_ || !out->query_) return nullptr;
  // DT_TILE_FREE_DATA makes the mesh release this block with dtFree, so it has to come from
  // dtAlloc.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
  if (!copy) return nullptr;
  std::memcpy(copy, bytes.data(), bytes.size());
  if (dtStatusFailed(out->mesh_->init(copy, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
    // A failed init has not taken the block over, so it is still ours to free.
    dtFree(copy);
    return nullptr;
  }
  if (dtStatusFailed(out->query_->init(out->mesh_, 2048))) return nullptr;
  return out;
}

int NavMeshData::polygonCount() const {
  // The const pointer selects the public getTile; the non-const overload is private.
  const dtNavMesh* m = mesh_;
  const dtMeshTile* tile = m->getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

bool NavMeshData::CalculatePath(glm::vec3 start, glm::vec3 end, int areaMask, NavMeshPath& path) const {
  path.ClearCorners();
  const dtQueryFilter& filter = FilterFor(areaMask);
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  float from[3];
  float to[3];
  // The status is not needed: a ref left at 0 means no polygon was found.
  query_->findNearestPoly(&start.x, kExtents, &filter, &startRef, from);
  query_->findNearestPoly(&end.x, kExtents, &filter, &endRef, to);
  if (!startRef || !endRef) return false;

  dtPolyRef polys[kMaxPolys];
  int npolys = 0;
  const dtStatus status = query_->findPath(startRef, endRef, from, to, &filter, polys, &npolys, kMaxPolys);
  if (dtStatusFailed(status) || npolys == 0) return false;
  // The second test also catches a corridor cut off at kMaxPolys.
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[npolys - 1] != endRef;
  if (partial) {
    // End at the closest point of the last polygon reached.
    float closest[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(polys[npolys - 1], to, closest, nullptr)))
      std::memcpy(to, closest, sizeof closest);
  }
  float corners[kMaxCorners * 3];
  int ncorners = 0;
  if (dtStatusFailed(
          query_->findStraightPath(from, to, polys, npolys, corners, nullptr, nullptr, &ncorners, kMaxCorners)) ||
      ncorners == 0)
    return false;
  // Room for the longest path a query returns, once: a new longest route must not allocate.
  if (path.corners_.capacity() < static_cast<std::size_t>(kMaxCorners))
    path.corners_.reserve(static_cast<std::size_t>(kMaxCorners));
  for (int i = 0; i < ncorners; ++i) path.corners_.push_back(Vec(corners + i * 3));
  path.status_ = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return true;
}

std::optional<NavMeshHit> NavMeshData::SamplePosition(glm::vec3 point, float maxDistance, int areaMask) const {
  // Written as a negation so that NaN fails too.
  if (!(maxDistance >= 0)) return std::nullopt;
  const dtQueryFilter& filter = FilterFor(areaMask);
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(&point.x, ext, &filter, &ref, nearest)) || !ref) return std::nullopt;
  const glm::vec3 at = Vec(nearest);
  const float d = glm::distance(at, point);
  // The search box reaches beyond the sphere: with maxDistance 1, a point 0.9 away on two axes is
  // in the box but 1.27 m off.
  if (d > maxDistance) return std::nullopt;
  unsigned char area = 0;
  mesh_->getPolyArea(ref, &area);
  NavMeshHit hit;
  hit.position = at;
  hit.distance = d;
  hit.area = area;
  hit.mask = 1 << area;
  return hit;
}

glm::vec3 NavMeshData::MoveAlongSurface(glm::vec3 from, glm::vec3 to, int areaMask) const {
  const dtQueryFilter& filter = FilterFor(areaMask);
  dtPolyRef ref = 0;
  float start[3];
  if (dtStatusFailed(query_->findNearestPoly(&from.x, kExtents, &filter, &ref, start)) || !ref) return from;
  float result[3];
  dtPolyRef visited[16];
  int nvisited = 0;
  if (dtStatusFailed(query_->moveAlongSurface(ref, start, &to.x, &filter, result, visited, &nvisited, 16))) return from;
  if (nvisited > 0) {
    // moveAlongSurface does not put its result on the surface, so the height comes from the last
    // polygon visited, or stays as it was if that fails.
    float h = result[1];
    if (dtStatusSucceed(query_->getPolyHeight(visited[nvisited - 1], result, &h))) result[1] = h;
  }
  return Vec(result);
}

}  // namespace engine
