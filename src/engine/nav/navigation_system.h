#pragma once
// The navigation of one world: its current mesh (baked at scene activation or on request,
// cached on disk by a hash of its inputs) and the agents it moves in the advance phase.
#include "engine/core/system_order.h"
#include "engine/core/world_system.h"
#include "engine/nav/nav_build_input.h"
#include "engine/nav/nav_mesh_data.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class NavMeshAgent;

class NavigationSystem final : public WorldSystem {
 public:
  // An empty directory turns the disk cache off.
  explicit NavigationSystem(std::filesystem::path cacheDirectory = {});
  ~NavigationSystem() override;

  // The world's navigation system, added on first use (without a cache directory).
  [[nodiscard]] static NavigationSystem& Of(World& world);
  // The current world's navigation system, or null; kept between calls (no search per query).
  [[nodiscard]] static NavigationSystem* Current();

  [[nodiscard]] int order() const override { return OrderOf(SystemSlot::Navigation); }
  void Advance(World& world) override;
  void SceneActivated(World& world, Scene& scene) override;
  // The mesh of a scene's surface goes with the scene.
  void SceneUnloading(World& world, Scene& scene) override;

  [[nodiscard]] const std::filesystem::path& cacheDirectory() const { return cacheDirectory_; }
  void SetCacheDirectory(std::filesystem::path dir) { cacheDirectory_ = std::move(dir); }

  // Gathers the world's sources and areas and bakes them, or loads the cached bake of the same
  // inputs. On failure the previous mesh stays.
  bool Build(World& world, const NavMeshBuildSettings& settings);
  bool Build(const NavBuildInput& input);
  [[nodiscard]] const NavMeshData* mesh() const { return mesh_.get(); }
  void ClearMesh() { mesh_.reset(); }
  // Whether the last successful Build came from the disk cache.
  [[nodiscard]] bool lastBuildFromCache() const { return fromCache_; }
  [[nodiscard]] std::uint64_t lastInputHash() const { return hash_; }

  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);

 private:
  std::filesystem::path cacheDirectory_;
  std::unique_ptr<NavMeshData> mesh_;
  bool fromCache_ = false;
  std::uint64_t hash_ = 0;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshAgent*> advancing_;  // Advance's copy of agents_
};

}  // namespace engine
