/*
 * Each frame casts a ray down from the player, snaps the hit to the navigation mesh as the route's
 * start, and copies the corners of the path to the target into two lines. The target is the
 * switch: SetTarget and HideLine only store or clear it, and OnUpdate acts on it later. An
 * infinite start means that no mesh point was in range, and no path is calculated from it.
 */
#include "game/guidance/map_path_creator.h"

#include "engine/core/random.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"

#include <limits>

namespace vesk {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The nearest mesh point to `point` within `range`, or +infinity everywhere.
glm::vec3 NearestOnMesh(glm::vec3 point, float range, int areaMask) {
  if (auto hit = engine::NavMesh::SamplePosition(point, range, areaMask)) return hit->position;
  return glm::vec3(kInf);
}

}  // namespace

void mapPathCreator::RegisterType() {
  engine::Register<mapPathCreator>()
      .Field("wanderRadius", &mapPathCreator::wanderRadius)
      .Field("lineRenderer", &mapPathCreator::lineRenderer)
      .Field("onRoadLineRenderer", &mapPathCreator::onRoadLineRenderer)
      .Field("lineOffset", &mapPathCreator::lineOffset)
      .Field("RoadlineOffset", &mapPathCreator::RoadlineOffset)
      .Field("endTransform", &mapPathCreator::endTransform)
      .Field("StartTransform", &mapPathCreator::StartTransform)
      .Field("rayCastDistance", &mapPathCreator::rayCastDistance)
      .Field("_LayerMask", &mapPathCreator::_LayerMask)
      .Method("HideLine", &mapPathCreator::HideLine)
      .Method("SetTarget", &mapPathCreator::SetTarget);
}

void mapPathCreator::OnCreate() {
  // The slot is taken when it is empty or its holder belongs to another world. A second instance
  // in the same world destroys its whole object, not just this component.
  if (!instance_ || &instance_->world() != &world()) {
    instance_ = this;
  } else if (instance_.get() != this) {
    engine::Destroy(gameObject());
  }
  Drawpath = engine::NavMeshPath();
}

void mapPathCreator::OnStart() {
  engine::GameObject* player = world().FindWithTag("Player");
  targetSphere = player ? &player->transform() : nullptr;
}

void mapPathCreator::OnUpdate() {
  if (!targetSphere) return;
  // A miss leaves StartTransform as it was, so the route is still drawn from the last start found,
  // or from the zero vector if the ray has never hit.
  if (auto hit = engine::Physics::Raycast(world(), targetSphere->position(), {0.f, -1.f, 0.f}, rayCastDistance,
                                          _LayerMask)) {
    // The nearest mesh point to the ground, not a random one around it: the line's start stays
    // put while the player stands still.
    StartTransform = NearestOnMesh(hit->point, wanderRadius, engine::NavMesh::kAllAreas);
  }
  if (endTransform) {
    // NearestOnMesh sets all three coordinates to infinity together, so testing x is enough.
    if (StartTransform.x != kInf) {
      if (engine::NavMesh::CalculatePath(StartTransform, endTransform->position(), engine::NavMesh::kAllAreas,
                                         Drawpath)) {
        DrawPath();
      }
    }
  } else {
    lineRenderer->SetPositionCount(0);
    onRoadLineRenderer->SetPositionCount(0);
  }
}

void mapPathCreator::DrawPath() {
  const std::vector<glm::vec3>& corners = Drawpath.corners();
  if (corners.size() < 2) return;  // no way found: the lines keep what they showed
  const int count = static_cast<int>(corners.size());
  lineRenderer->SetPositionCount(count);
  onRoadLineRenderer->SetPositionCount(count);
  for (int j = 0; j < count; ++j) {
    lineRenderer->SetPosition(j, corners[static_cast<std::size_t>(j)] + lineOffset);
    onRoadLineRenderer->SetPosition(j, corners[static_cast<std::size_t>(j)] + RoadlineOffset);
  }
  // A copy, so the drawn corners outlast the next calculation, which reuses Drawpath.
  wayPoint = corners;
}

void mapPathCreator::HideLine() { endTransform = nullptr; }

glm::vec3 mapPathCreator::RandomNavSphere(glm::vec3 origin, float range, int layermask) {
  // The random point lies up to `range` from the origin and the mesh search reaches up to `range`
  // further, so with 15 the result can be almost 30 away.
  const glm::vec3 p = origin + engine::Random::InsideUnitSphere() * range;
  return NearestOnMesh(p, range, layermask);
}

}  // namespace vesk
