#pragma once
// The house's one enemy. It walks a ring of waypoints on the navigation mesh, chases the player
// once the walking route to them is at most `chaseDistance` long (no sight line: only the route
// counts), and catches them within its agent's stopping distance. Caught, it decides nothing
// until Revive. The difficulty tunes it on its first frame. The game-over operations are called
// by name from its attack clip's events.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/nav/nav_mesh_path.h"
#include "game/enemy/clown_ai_state.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace vesk {

class KillerClown : public engine::Behaviour {
  VESK_TYPE(KillerClown, engine::Behaviour)

  static void RegisterType();

  // Longest walking route to the player that starts a chase, world units; set by difficulty.
  float chaseDistance = 5.f;
  float chaseSpeed = 5.f;  // world units per second; set by difficulty
  float walkSpeed = 3.5f;  // world units per second
  // Where the clown heads: the current waypoint, or the player while chasing.
  engine::Ref<engine::Transform> target;
  // The object tagged "Player"; found on the first frame.
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::GameObject> gameOverUI;
  std::vector<engine::Ref<engine::GameObject>> bloodSplashes;
  std::vector<engine::Ref<engine::Transform>> wP;  // [at least one]
  bool randomWPs = false;
  int currentWPIndex = 0;
  bool isPlayerDead = false;
  int playerHP = 9;  // shown by DayManager; nothing changes it
  bool canSeePlayer = true;
  std::vector<engine::Ref<engine::GameObject>> objToDisableOnBabyMode;
  // Switched only by enabling and disabling it: enabled it plays, disabled it is silent.
  engine::Ref<engine::AudioSource> WarningAudioSource;
  bool iswarning_sound = false;

  static constexpr double kWarningOnSeconds = 3;
  static constexpr double kWarningOffSeconds = 6;
  static constexpr double kScreamSeconds = 2;
  // Metres beyond the stopping distance that still count as arrived or caught.
  static constexpr float kReachMargin = 0.01f;

  // Difficulty 0..4 (other values change nothing).
  void SetAILevel(int level);
  void SetNonBabyModeObjStatus(int level);
  // Jumps to a random waypoint; chase and caught flags are left as they are.
  void RespawnClown();
  // The walking route to the player is complete and at most chaseDistance long. Allocates
  // nothing once its path has grown to the house's usual corner count.
  [[nodiscard]] bool CanChasePlayer();
  void ChooseNextWP();
  // Starts a warning cycle (the source set to `a` for 3 s, then 6 s off) unless one runs.
  void CallWArning(bool a);
  engine::Routine SoundEnable();
  engine::Routine PlayScreamSound();

  // Game over, in the attack's order.
  void DisableControls();
  void ShowBlood(int index);
  void PlayPlayerDeathAnim();
  void ShowGameOverUI();
  void LevelFailed();
  // Lets the clown decide again from the next frame.
  void Revive();

  [[nodiscard]] ClownAIState State() const;
  [[nodiscard]] bool hasDetected() const { return hasDetectedPlayer; }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 protected:
  bool hasDetectedPlayer = false;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::AudioSource> audioSource;

 private:
  void Chase();
  void Patrol();
  [[nodiscard]] bool Within(const engine::Transform& t, float distance) const;
  void SetPlayerControllerEnabled(bool enabled) const;

  engine::NavMeshPath route_;  // reused each frame
};

}  // namespace vesk
