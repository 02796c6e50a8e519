/*
 * Turns the stick into running and settles how the player's race ends. OnUpdate reads the stick
 * once per frame and keeps it in h_, v_ and move; OnPhysicsStep later turns those into velocity,
 * so input and motion may run at different rates. An elimination has two stages: die is set at
 * once, and chwya follows after a short slide that can still be steered. Because a win is refused
 * after die and an elimination after win, only one of the two closing routines starts.
 */
#include "game/minigame/player_controller.h"

#include "engine/anim/animator.h"
#include "engine/app/application.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/rotations.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/sound_manager.h"
#include "game/minigame/enem_ctr.h"
#include "game/minigame/runner_fall.h"
#include "game/minigame/ui_manager.h"
#include "kits/touch/joystick.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

namespace vesk {

void PlayerController::OnCreate() {
  animator_ = gameObject().GetComponent<engine::Animator>();
  collider_ = gameObject().GetComponent<engine::BoxCollider>();
}

void PlayerController::OnStart() {
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  // Static, so it is shared by all instances and stays true when the scene is loaded again.
  canMove = true;
}

UiManager& PlayerController::Ui() {
  if (!ui_) ui_ = world().FindObjectOfType<UiManager>();
  return *ui_;
}

enemCtr& PlayerController::Doll() {
  if (!doll_) doll_ = world().FindObjectOfType<enemCtr>();
  return *doll_;
}

bool PlayerController::Steer() {
  h_ = joystick->Horizontal();
  v_ = joystick->Vertical();
  if (h_ == 0.f && v_ == 0.f) {
    move = false;
    // Anything that plays an animation after this must set the speed back to 1, as both closing
    // routines do.
    animator_->speed = 0;  // holds its pose
    return false;
  }
  move = true;
  animator_->Play("run");
  const float dt = engine::Time::deltaTime();
  // Scaling both axes by the same time keeps the direction: a stick at (0.6, 0.8) over 0.02 s
  // gives (0.012, 0, 0.016).
  const glm::vec3 facing(h_ * dt, 0.f, v_ * dt);
  // A paused frame has no length to face along.
  if (glm::length(facing) > 0.f)
    transform().SetRotation(engine::Rotations::LookRotation(facing));
  animator_->speed = 1;
  return true;
}

void PlayerController::OnUpdate() {
  if (GmRun && !die && !win) {
    const bool offCentre = joystick->Horizontal() != 0.f || joystick->Vertical() != 0.f;
    // animcor stays set until the doll has turned away again, so moving while it turns back
    // eliminates the runner too.
    if (offCentre && Doll().animcor) {
      die = true;
      StartRoutine(dieplayer());
    }
    // Also runs in the frame that eliminates the runner, so the slide starts with the current
    // stick.
    Steer();
  } else if (die && !chwya) {
    // Covers the slide between die and chwya; after that the stick no longer touches the pose or
    // the facing.
    Steer();
  }
  // Not tied to GmRun, so the time has to start above 0 or the runner falls before the race
  // begins.
  if (Ui().t <= 0 && !win && !die) {
    die = true;
    StartRoutine(dieplayer());
  }
}

void PlayerController::OnPhysicsStep() {
  if (!Steering()) return;
  glm::vec3 p = transform().position();
  // With maxX at 10, an x of 10.4 is put back to 10; height is left alone.
  const glm::vec3 clamped(std::clamp(p.x, -maxX, maxX), p.y, std::clamp(p.z, -maxZ, maxZ));
  if (clamped != p) transform().SetPosition(clamped);
  if (!canMove) return;
  // Both branches write the whole velocity, y included, so a push or gravity does not build up
  // from step to step.
  if (move) Move();
  else thisRigidbody->SetVelocity(glm::vec3(0.f));
}

void PlayerController::Move() {
  // The step length is a factor of the speed itself: full stick, moveSpeed 300 and a step of 0.02
  // s give 6 units per second. Changing the physics step therefore changes how fast the runner
  // goes.
  thisRigidbody->SetVelocity(glm::vec3(h_, 0.f, v_) * moveSpeed * engine::Time::fixedDeltaTime());
}

void PlayerController::OnCollisionEnter(const engine::Collision& collision) {
  // Once eliminated the finish no longer counts, and a second touch does not win twice.
  if (die || win || !collision.gameObject || !collision.gameObject->CompareTag("win")) return;
  win = true;
  StartRoutine(winplayer());
}

engine::Routine PlayerController::dieplayer() {
  co_await engine::Seconds(kFallDelay);
  // Ends steering in both update methods before the body is stopped; otherwise they would put the
  // run animation and a new velocity over the fall.
  chwya = true;
  RunnerFall::LieDown(*collider_, thisRigidbody.get());
  SoundManager::instance->Play("fire" + std::to_string(engine::Random::Range(1, 2)));
  co_await engine::Seconds(0.1);
  SoundManager::instance->Play("hit2");
  RunnerFall::ShowBlood(Ui(), gameObject());
  animator_->Play("die" + std::to_string(engine::Random::Range(1, 4)));
  // A centred stick during the slide leaves the speed at 0, and the fall would not play.
  animator_->speed = 1;
  // The panel appears 0.5 + 0.1 + 5 = 5.6 s after the elimination.
  co_await engine::Seconds(kLosePanelDelay);
  Ui().losepanel->SetActive(true);
}

engine::Routine PlayerController::winplayer() {
  transform().SetEulerAngles({0.f, 180.f, 0.f});
  Ui().wineffet->SetActive(true);
  animator_->Play("win");
  animator_->speed = 1;
  SoundManager::instance->Play("win");
  co_await engine::Seconds(kWinPanelDelay);
  Ui().winpanel->SetActive(true);
}

void PlayerController::RegisterType() {
  engine::Register<PlayerController>()
      .Field("thisRigidbody", &PlayerController::thisRigidbody)
      .Field("joystick", &PlayerController::joystick)
      .Field("moveSpeed", &PlayerController::moveSpeed)
      .Field("maxX", &PlayerController::maxX)
      .Field("maxZ", &PlayerController::maxZ)
      .Field("GmRun", &PlayerController::GmRun)
      .Field("die", &PlayerController::die)
      .Field("chwya", &PlayerController::chwya)
      .Field("win", &PlayerController::win)
      .Method("Move", &PlayerController::Move)
      .Routine("dieplayer", &PlayerController::dieplayer)
      .Routine("winplayer", &PlayerController::winplayer);
}

}  // namespace vesk
