/*
 * Forwards path and point queries to the mesh of the current navigation system, and keeps the
 * table of area names and costs. Without a system or a mesh the queries report failure, so callers
 * need no check of their own. The table is one static shared by the whole process, not kept per
 * world, and is read and written without a lock.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/nav/navigation_system.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

struct Area {
  std::string name;
  float cost = 1.f;
};

// Built on first use. Areas 3 to 15 begin with an empty name and cost 1.
std::array<Area, NavMesh::kAreaCount>& Areas() {
  static std::array<Area, NavMesh::kAreaCount> areas = [] {
    std::array<Area, NavMesh::kAreaCount> a{};
    a[0] = {"Walkable", 1.f};
    a[1] = {"Not Walkable", 1.f};
    a[2] = {"Jump", 2.f};
    return a;
  }();
  return areas;
}

const NavMeshData* CurrentMesh() {
  const NavigationSystem* nav = NavigationSystem::Current();
  return nav ? nav->mesh() : nullptr;
}

}  // namespace

bool NavMesh::CalculatePath(glm::vec3 start, glm::vec3 end, int areaMask, NavMeshPath& path) {
  const NavMeshData* mesh = CurrentMesh();
  if (!mesh) {
    path.ClearCorners();
    return false;
  }
  return mesh->CalculatePath(start, end, areaMask, path);
}

std::optional<NavMeshHit> NavMesh::SamplePosition(glm::vec3 point, float maxDistance, int areaMask) {
  const NavMeshData* mesh = CurrentMesh();
  if (!mesh) return std::nullopt;
  return mesh->SamplePosition(point, maxDistance, areaMask);
}

int NavMesh::GetAreaFromName(std::string_view name) {
  // Unnamed areas hold an empty name, so without this test an empty query would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& areas = Areas();
  for (int i = 0; i < kAreaCount; ++i)
    if (areas[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

std::string NavMesh::GetAreaName(int area) {
  if (area < 0 || area >= kAreaCount) return {};
  return Areas()[static_cast<std::size_t>(area)].name;
}

bool NavMesh::DefineArea(int area, std::string name, float cost) {
  if (area < 2 || area >= kAreaCount || name.empty()) return false;
  const int existing = GetAreaFromName(name);
  // An area may be defined again under its own name, which updates its cost.
  if (existing >= 0 && existing != area) return false;  // names stay unique
  Areas()[static_cast<std::size_t>(area)] = {std::move(name), std::max(cost, 1.f)};
  return true;
}

float NavMesh::GetAreaCost(int area) {
  if (area < 0 || area >= kAreaCount) return 1.f;
  return Areas()[static_cast<std::size_t>(area)].cost;
}

void NavMesh::SetAreaCost(int area, float cost) {
  if (area < 0 || area >= kAreaCount) return;
  // Detour estimates the rest of a route by straight distance, so a cost below 1 could make it
  // miss the cheapest route.
  Areas()[static_cast<std::size_t>(area)].cost = std::max(cost, 1.f);
}

}  // namespace engine
