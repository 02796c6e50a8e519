#pragma once
// Draws the way from the player to a target as two polylines on the navigation mesh, one at
// lineOffset (the guide line) and one at RoadlineOffset (the line on the road), recomputed every
// frame from the mesh point nearest the ground under the player, so the line follows the player.
// One live instance; a second one destroys its own object.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_path.h"
#include "engine/render/line_renderer.h"

#include <glm/vec3.hpp>
#include <vector>

namespace vesk {

class mapPathCreator : public engine::Behaviour {
  VESK_TYPE(mapPathCreator, engine::Behaviour)

  static void RegisterType();

  // The live instance; empty when there is none.
  [[nodiscard]] static mapPathCreator* Instance() { return instance_.get(); }

  float wanderRadius = 15.f;  // world units: how far from the ground point the start may be sought
  engine::Ref<engine::LineRenderer> lineRenderer;        // the guide line
  engine::Ref<engine::LineRenderer> onRoadLineRenderer;  // the line on the road
  glm::vec3 lineOffset{0.f};      // added to every corner of the guide line
  glm::vec3 RoadlineOffset{0.f};  // added to every corner of the road line
  engine::Ref<engine::Transform> targetSphere;  // the player, found on the first frame
  engine::Ref<engine::Transform> endTransform;  // the target; empty hides the lines
  std::vector<glm::vec3> wayPoint;              // corners of the last drawn path
  engine::NavMeshPath Drawpath;                 // reused by every calculation
  glm::vec3 StartTransform{0.f};                // the current start point
  float rayCastDistance = 0.f;                  // world units, the downward ray
  int _LayerMask = 0;                           // what that ray can hit

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  // Clears the target: both lines are empty from the next frame on.
  void HideLine();
  // Draws the way to `target` from the next frame on (levels move the line on with each objective).
  void SetTarget(engine::Ref<engine::Transform> target) { endTransform = std::move(target); }
  // A random point on the mesh within `range` of `origin` (areas of `layermask`); +infinity in
  // every coordinate when the sample finds none.
  [[nodiscard]] glm::vec3 RandomNavSphere(glm::vec3 origin, float range, int layermask);

 private:
  void DrawPath();

  static inline engine::Ref<mapPathCreator> instance_;
};

}  // namespace vesk
