#pragma once
// Walks its object over the navigation mesh toward a destination: along the path's corners at
// up to `speed`, speeding up and braking at `acceleration`, turning at `angularSpeed`, and
// stopping `stoppingDistance` short of the end. Moved by the navigation system each frame after
// OnUpdate. Disabled it stays still; enabled again it is placed on the mesh. Metres, seconds,
// degrees.
#include "engine/core/behaviour.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_path.h"

namespace engine {

class NavigationSystem;
class NavMeshData;

class NavMeshAgent : public Behaviour {
  VESK_TYPE(NavMeshAgent, Behaviour)
  static void RegisterType();

  ~NavMeshAgent() override;

  float speed = 3.5f;            // m/s [>= 0]
  float acceleration = 8.f;      // m/s² [> 0]
  float angularSpeed = 120.f;    // deg/s [>= 0]
  float stoppingDistance = 0.f;  // metres [>= 0]
  bool autoBraking = true;       // slow down to stop at the end rather than overshoot
  bool updateRotation = true;
  float baseOffset = 0.f;  // the object's height above the mesh point
  int areaMask = NavMesh::kAllAreas;  // areas the agent may cross

  [[nodiscard]] glm::vec3 destination() const { return destination_; }
  // Plans a path to `target` (world position, metres) now; false when there is none or the agent
  // is off the mesh (it keeps still). A Partial path is followed to its end.
  bool SetDestination(glm::vec3 target);
  [[nodiscard]] bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped) { isStopped_ = stopped; }
  [[nodiscard]] bool hasPath() const { return hasPath_; }
  [[nodiscard]] bool pathPending() const { return false; }  // paths are planned at once
  [[nodiscard]] NavMeshPathStatus pathStatus() const { return path_.status(); }
  [[nodiscard]] const NavMeshPath& path() const { return path_; }
  // Along the rest of the path, metres; 0 without a path.
  [[nodiscard]] float remainingDistance() const;
  [[nodiscard]] glm::vec3 velocity() const { return velocity_; }
  [[nodiscard]] bool isOnNavMesh() const { return onMesh_; }
  [[nodiscard]] glm::vec3 nextPosition() const { return position_; }
  void ResetPath();
  // Moves straight to the nearest mesh point within 5 m of `position` (world, metres), dropping
  // the path; false when there is none (the agent stays where it was).
  bool Warp(glm::vec3 position);
  // A path from the agent to `target` (world, metres) for its area mask, without following it;
  // false (out Invalid) without a mesh, or when the agent or the target is off it.
  [[nodiscard]] bool CalculatePath(glm::vec3 target, NavMeshPath& out) const;

  void OnEnable() override;
  void OnDisable() override;

  // One frame of movement [seconds >= 0]; the navigation system calls it.
  void Advance(float seconds);
  // The mesh was rebuilt: find the agent's place on it again and re-plan.
  void MeshChanged();

 private:
  friend class NavigationSystem;
  void Detach() { system_ = nullptr; }
  bool Place();
  [[nodiscard]] glm::vec3 Current() const;
  [[nodiscard]] const NavMeshData* mesh() const;

  NavigationSystem* system_ = nullptr;
  glm::vec3 destination_{0.f};
  glm::vec3 position_{0.f};  // on the mesh
  glm::vec3 velocity_{0.f};
  float currentSpeed_ = 0.f;
  NavMeshPath path_;
  std::size_t corner_ = 0;  // the next corner to reach
  bool hasPath_ = false;
  bool isStopped_ = false;
  bool onMesh_ = false;
};

}  // namespace engine
