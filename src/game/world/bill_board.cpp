/*
 * Copies the main camera's forward direction into the object's rotation, so objects at different
 * places turn alike instead of each aiming at the camera's position.
 */
#include "game/world/bill_board.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/math/rotations.h"
#include "engine/render/camera.h"

namespace vesk {

void BillBoard::RegisterType() { engine::Register<BillBoard>(); }

void BillBoard::OnLateUpdate() {
  engine::Camera* main = engine::Camera::main();
  // With no main camera, the last rotation stays.
  if (!main) return;
  const glm::vec3 forward = main->transform().forward();
  transform().SetRotation(engine::Rotations::LookRotation(forward, {0, 1, 0}));
}

}  // namespace vesk
