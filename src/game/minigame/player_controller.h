#pragma once
// The player's runner: moved by the on-screen stick through its body's velocity on every physics
// step, inside the field's bounds. Moving on red or being on the field when the race time runs
// out eliminates it; touching the object tagged "win" wins.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class BoxCollider;
class Rigidbody;
}  // namespace engine
namespace touch {
class Joystick;
}

namespace vesk {

class enemCtr;
class UiManager;

class PlayerController : public engine::Behaviour {
  VESK_TYPE(PlayerController, engine::Behaviour)
  static void RegisterType();

  static constexpr int kTargetFrameRate = 60;
  static constexpr float kFallDelay = 0.5f;   // seconds an eliminated runner still slides
  static constexpr float kLosePanelDelay = 5.f;
  static constexpr float kWinPanelDelay = 7.f;

  engine::Ref<engine::Rigidbody> thisRigidbody;
  engine::Ref<touch::Joystick> joystick;
  float moveSpeed = 1;  // velocity per unit of stick, per second of physics step
  float maxX = 10;      // world units: x stays in [-maxX, maxX]
  float maxZ = 10;      // world units: z stays in [-maxZ, maxZ]
  static inline bool canMove = false;
  bool GmRun = false;
  bool die = false;
  bool chwya = false;  // the elimination has taken hold
  bool win = false;

  // Velocity from the stick.
  void Move();
  engine::Routine dieplayer();
  engine::Routine winplayer();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  // Reads the stick and faces along it; true when it is off centre.
  bool Steer();
  [[nodiscard]] bool Steering() const { return (GmRun && !die && !win) || (die && !chwya); }
  [[nodiscard]] UiManager& Ui();
  [[nodiscard]] enemCtr& Doll();

  bool move = false;
  float h_ = 0;
  float v_ = 0;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::BoxCollider> collider_;
  engine::Ref<UiManager> ui_;
  engine::Ref<enemCtr> doll_;
};

}  // namespace vesk
