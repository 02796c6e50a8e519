#pragma once
// Marks its object as geometry the navigation mesh is baked from. The shape is the object's
// BoxCollider or MeshCollider when it has one, else the box given here (local space, metres
// before scale). `area` names the area its walkable surface gets ("Not Walkable" for obstacles
// that only block).
#include "engine/core/component.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {

struct NavBuildInput;

class NavMeshSource : public Component {
  VESK_TYPE(NavMeshSource, Component)
  static void RegisterType();

  std::string area = "Walkable";
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};

  // Adds its triangles; an unknown area name is logged and read as Walkable.
  void AppendTo(NavBuildInput& input) const;
};

}  // namespace engine
