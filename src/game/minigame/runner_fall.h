#pragma once
// What both kinds of runner do when they fall: their collider stops blocking others, and the
// blood effect is copied onto them.
namespace engine {
class BoxCollider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace vesk {

class UiManager;

class RunnerFall {
 public:
  RunnerFall() = delete;

  // Makes the collider a trigger. A trigger rests on nothing, so the body (optional) is stopped
  // and no longer simulated: the runner stays where it fell instead of dropping through the field.
  static void LieDown(engine::BoxCollider& collider, engine::Rigidbody* body);
  // A copy of the scene's blood effect, shown as a child of `runner` at local (0, 1.3, 0).
  static void ShowBlood(UiManager& ui, engine::GameObject& runner);
};

}  // namespace vesk
