#pragma once
// A computer contestant: runs straight ahead on green, stands still on red, and at every red
// light is eliminated with a chance of one in three; on the field when the race time runs out,
// it is eliminated too. Touching the object tagged "win" finishes it. Its body must be dynamic
// (a solid pair only touches when one side is), with its rotation frozen; it is moved by its
// transform.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace vesk {

class PlayerController;
class UiManager;
class enemCtr;

class aiplayer : public engine::Behaviour {
  VESK_TYPE(aiplayer, engine::Behaviour)
  static void RegisterType();

  static constexpr float kRemoveDelay = 7.f;  // seconds from the fall until the object goes

  engine::Ref<PlayerController> pc;  // found on the first frame
  engine::Ref<enemCtr> ec;           // found on the first frame
  float speed = 3;                   // world units per second; drawn on the first frame
  bool firsttime = false;
  bool femal = false;  // "hit1" when set, else "hit2"

  // One red light: freeze or be shot.
  engine::Routine stayordie();

  [[nodiscard]] bool isDead() const { return die; }
  [[nodiscard]] bool hasWon() const { return win; }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  [[nodiscard]] UiManager& Ui();

  float a = 1;  // running animation speed
  bool die = false;
  bool onetime = false;
  bool win = false;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::BoxCollider> collider_;
  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<UiManager> ui_;
};

}  // namespace vesk
