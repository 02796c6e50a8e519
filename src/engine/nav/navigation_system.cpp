/*
 * Holds a world's navigation mesh and drives its agents. Activating a scene leads to Build, which
 * hashes the gathered input, tries the disk cache under that hash, bakes when that yields no mesh,
 * then swaps the new mesh in and tells the agents. Each Advance moves the registered agents by the
 * frame's time step. Agents are held as plain pointers, so each must be removed before it is
 * destroyed.
 */
#include "engine/nav/navigation_system.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_cache.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_mesh_surface.h"

#include <algorithm>

namespace engine {

namespace {
// The last world asked about and its system. A world's systems live as long as it does, and the
// system forgets itself here when it goes, so a world at a reused address is looked up afresh.
const World* gCachedWorld = nullptr;
NavigationSystem* gCached = nullptr;
}  // namespace

NavigationSystem::NavigationSystem(std::filesystem::path cacheDirectory) : cacheDirectory_(std::move(cacheDirectory)) {}

NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* a : agents_) a->Detach();
  if (gCached == this) {
    gCached = nullptr;
    gCachedWorld = nullptr;
  }
}

NavigationSystem* NavigationSystem::Current() {
  World* w = World::Current();
  if (!w) return nullptr;
  // Reached on most calls; it skips the system lookup.
  if (w == gCachedWorld) return gCached;
  NavigationSystem* found = w->GetSystem<NavigationSystem>();
  if (found) {  // none yet: one may be added later, so only a find is kept
    gCachedWorld = w;
    gCached = found;
  }
  return found;
}

NavigationSystem& NavigationSystem::Of(World& world) {
  if (auto* s = world.GetSystem<NavigationSystem>()) return *s;
  return world.AddSystem<NavigationSystem>();
}

// Looking each agent up in the live list before the call skips one that an earlier agent's move
// removed. One added meanwhile waits for the next frame.
void NavigationSystem::Advance(World& world) {
  const float dt = world.clock().deltaTime;
  // A copy, since an agent may leave while others move; kept between frames so that it does
  // not allocate once warm.
  advancing_.assign(agents_.begin(), agents_.end());
  for (NavMeshAgent* a : advancing_)
    if (std::find(agents_.begin(), agents_.end(), a) != agents_.end()) a->Advance(dt);
}

void NavigationSystem::SceneActivated(World& world, Scene& scene) {
  NavMeshSurface* surface = nullptr;
  bool sources = false;
  for (const auto& root : scene.roots()) {
    // The first surface found in root order decides the settings; later ones are ignored.
    if (!surface) surface = root->GetComponentInChildren<NavMeshSurface>();
    sources = sources || root->GetComponentInChildren<NavMeshSource>() != nullptr;
  }
  if (surface) {
    // With buildOnLoad off nothing is baked, even if the scene has sources; default settings serve
    // only scenes without a surface.
    if (surface->buildOnLoad) Build(world, surface->settings);
  } else if (sources) {
    Build(world, NavMeshBuildSettings{});
  }
}

void NavigationSystem::SceneUnloading(World&, Scene& scene) {
  for (const auto& root : scene.roots())
    if (root->GetComponentInChildren<NavMeshSurface>(true)) {
      // Dropped before the agents are told, so that they find no mesh when they look.
      mesh_.reset();
      for (NavMeshAgent* a : agents_) a->MeshChanged();
      return;
    }
}

bool NavigationSystem::Build(World& world, const NavMeshBuildSettings& settings) {
  return Build(NavBuildInput::Gather(world, settings));
}

// Works on a local mesh and touches the members only at the end, which is why each early return
// keeps the previous mesh.
bool NavigationSystem::Build(const NavBuildInput& input) {
  if (input.triangleCount() == 0) {
    Log::Warning("navigation mesh: no navigation sources to build from");
    return false;
  }
  const std::uint64_t hash = input.Hash();
  std::unique_ptr<NavMeshData> mesh;
  bool cached = false;
  if (!cacheDirectory_.empty()) {
    if (auto bytes = NavMeshCache::Load(cacheDirectory_, hash)) {
      // Cached bytes that do not load leave mesh null, so the bake below runs as if nothing had
      // been cached.
      mesh = NavMeshData::FromBytes(*bytes);
      cached = mesh != nullptr;
    }
  }
  if (!mesh) {
    const NavBakeResult baked = NavMeshBuilder::Bake(input);
    if (!baked) {
      Log::Error("navigation mesh: bake failed: {}", baked.error);
      return false;
    }
    const std::vector<std::uint8_t>& bytes = baked.bytes;
    mesh = NavMeshData::FromBytes(bytes);
    if (!mesh) {
      Log::Error("navigation mesh: the baked data does not load");
      return false;
    }
    // Failing to save costs only a new bake next time, so the build still succeeds.
    if (!cacheDirectory_.empty() && !NavMeshCache::Save(cacheDirectory_, hash, bytes))
      Log::Warning("navigation mesh: cannot write the cache in {}", cacheDirectory_.string());
  }
  // Frees the old mesh, so pointers taken from mesh() earlier end here. It precedes MeshChanged so
  // that agents see the new one.
  mesh_ = std::move(mesh);
  fromCache_ = cached;
  hash_ = hash;
  // A copy, so that agents joining or leaving during the calls do not upset the loop.
  const std::vector<NavMeshAgent*> agents = agents_;
  for (NavMeshAgent* a : agents) a->MeshChanged();
  return true;
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
  // Adding an agent twice has no effect, so none moves twice in a frame.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) { std::erase(agents_, &agent); }

}  // namespace engine
