#pragma once
// A route over the navigation mesh: its corners from start to end (world space, metres) and how
// far it got. Reused between queries so that per-frame path finding does not allocate.
#include <glm/vec3.hpp>

#include <vector>

namespace engine {

enum class NavMeshPathStatus {
  Complete,  // reaches the end
  Partial,   // the end cannot be reached; ends at the closest reachable point
  Invalid,   // no path (start or end off the mesh)
};

class NavMeshPath {
 public:
  [[nodiscard]] const std::vector<glm::vec3>& corners() const { return corners_; }
  [[nodiscard]] NavMeshPathStatus status() const { return status_; }
  // Sum of the corner-to-corner distances, metres; 0 for an invalid path.
  [[nodiscard]] float length() const;
  void ClearCorners() {
    corners_.clear();
    status_ = NavMeshPathStatus::Invalid;
  }

 private:
  friend class NavMeshData;
  std::vector<glm::vec3> corners_;
  NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
};

}  // namespace engine
