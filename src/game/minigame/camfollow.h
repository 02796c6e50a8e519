#pragma once
// The mini-game camera: keeps the offset it had from the player's runner at the start, easing
// towards it each frame. Without a runner in the scene it stays where it is.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <glm/vec3.hpp>

namespace vesk {

class PlayerController;

class camfollow : public engine::Behaviour {
  VESK_TYPE(camfollow, engine::Behaviour)
  static void RegisterType();

  float speed = 5;  // fraction of the way per second [>= 0]; a frame never goes past the goal

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::GameObject> playercContainer;
  glm::vec3 offset{0.f};  // camera position minus runner position at the start
  engine::Ref<PlayerController> playercont;
};

}  // namespace vesk
