/*
 * Eases the camera after the player's runner, and frees and shows the mouse cursor when it is
 * created.
 */
#include "game/minigame/camfollow.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/cursor.h"
#include "game/minigame/player_controller.h"

#include <algorithm>

#include <glm/common.hpp>

namespace vesk {

void camfollow::OnCreate() {
  engine::Cursor::SetLockState(engine::CursorLockMode::None);
  engine::Cursor::SetVisible(true);
}

void camfollow::OnStart() {
  playercont = world().FindObjectOfType<PlayerController>();
  if (!playercont) return;
  playercContainer = &playercont->gameObject();
  // Taken once, so the scene's layout sets the view: a camera at (0, 5, -8) and a runner at (0, 0,
  // 2) give (0, 5, -10).
  offset = transform().position() - playercContainer->transform().position();
}

void camfollow::OnUpdate() {
  const engine::GameObject* runner = playercContainer.get();
  if (!runner) return;
  // At speed 5, a frame of 1/60 s covers about 0.083 of the gap; one of 0.25 s gives 1.25, cut to
  // 1, which lands on the goal.
  const float f = std::clamp(speed * engine::Time::deltaTime(), 0.f, 1.f);
  transform().SetPosition(glm::mix(transform().position(), runner->transform().position() + offset, f));
}

void camfollow::RegisterType() { engine::Register<camfollow>().Field("speed", &camfollow::speed); }

}  // namespace vesk
