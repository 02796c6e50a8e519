#pragma once
// A volume that gives the mesh inside it a named area (water, mud, a no-go zone). The box is
// in local space, metres before scale; only rotation about the vertical axis is honoured.
#include "engine/core/component.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {

struct NavBuildInput;

class NavArea : public Component {
  VESK_TYPE(NavArea, Component)
  static void RegisterType();

  std::string area = "Not Walkable";
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};

  void AppendTo(NavBuildInput& input) const;
};

}  // namespace engine
