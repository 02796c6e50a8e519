/*
 * Drives an enemy that walks between waypoints and runs after the player when the route to them is
 * short enough. OnStart applies the stored difficulty and places the clown on a waypoint; from
 * then on OnUpdate picks Chase or Patrol until isPlayerDead is set. hasDetectedPlayer separates
 * the first frame of a chase from the rest, and target is either the player or a waypoint, which
 * is how Patrol notices a chase that has just ended. A catch only sets the flag and plays the
 * attack; controls, blood and game over are separate registered methods.
 */
#include "game/enemy/killer_clown.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/store/store_system.h"
#include "game/core/vesk_core.h"
#include "game/data/stored_keys.h"
#include "game/levels/level.h"
#include "game/world/light_manager.h"
#include "kits/fpkit/first_person_controller.h"

#include <glm/geometric.hpp>

namespace vesk {

namespace {

// Held once: the animator takes names by reference, and the step runs every frame.
const std::string& WalkState() {
  static const std::string s = "Walk";
  return s;
}
const std::string& RunningState() {
  static const std::string s = "Running";
  return s;
}
const std::string& AttackState() {
  static const std::string s = "ComboAttack_02";
  return s;
}

// What one difficulty changes on the clown. A false flag leaves the matching fields as they were
// configured, and the two numbers are not read unless tuned is set.
struct ClownLevel {
  bool blind;  // never chases; colliders off
  bool tuned;  // chase distance and speed from the table
  float chaseDistance;
  float chaseSpeed;
  bool randomWPs;
};

// Indexed by difficulty.
constexpr ClownLevel kLevels[] = {
    {true, false, 0, 0, false},   {true, false, 0, 0, false},  {false, true, 14, 3.0f, false},
    {false, true, 18, 3.6f, false}, {false, true, 23, 4.5f, true},
};

}  // namespace

void KillerClown::RegisterType() {
  engine::Register<KillerClown>()
      .Field("chaseDistance", &KillerClown::chaseDistance)
      .Field("chaseSpeed", &KillerClown::chaseSpeed)
      .Field("walkSpeed", &KillerClown::walkSpeed)
      .Field("target", &KillerClown::target)
      .Field("player", &KillerClown::player)
      .Field("hasDetectedPlayer", &KillerClown::hasDetectedPlayer)
      .Field("gameOverUI", &KillerClown::gameOverUI)
      .Field("bloodSplashes", &KillerClown::bloodSplashes)
      .Field("wP", &KillerClown::wP)
      .Field("randomWPs", &KillerClown::randomWPs)
      .Field("currentWPIndex", &KillerClown::currentWPIndex)
      .Field("isPlayerDead", &KillerClown::isPlayerDead)
      .Field("playerHP", &KillerClown::playerHP)
      .Field("canSeePlayer", &KillerClown::canSeePlayer)
      .Field("objToDisableOnBabyMode", &KillerClown::objToDisableOnBabyMode)
      .Field("agent", &KillerClown::agent)
      .Field("anim", &KillerClown::anim)
      .Field("audioSource", &KillerClown::audioSource)
      .Field("WarningAudioSource", &KillerClown::WarningAudioSource)
      .Field("iswarning_sound", &KillerClown::iswarning_sound)
      .Method("SetAILevel", &KillerClown::SetAILevel)
      .Method("SetNonBabyModeObjStatus", &KillerClown::SetNonBabyModeObjStatus)
      .Method("RespawnClown", &KillerClown::RespawnClown)
      .Method("CanChasePlayer", &KillerClown::CanChasePlayer)
      .Method("ChooseNextWP", &KillerClown::ChooseNextWP)
      .Method("CallWArning", &KillerClown::CallWArning)
      .Method("DisableControls", &KillerClown::DisableControls)
      .Method("ShowBlood", &KillerClown::ShowBlood)
      .Method("PlayPlayerDeathAnim", &KillerClown::PlayPlayerDeathAnim)
      .Method("ShowGameOverUI", &KillerClown::ShowGameOverUI)
      .Method("LevelFailed", &KillerClown::LevelFailed)
      .Method("Revive", &KillerClown::Revive)
      .Routine("SoundEnable", &KillerClown::SoundEnable)
      .Routine("PlayScreamSound", &KillerClown::PlayScreamSound);
}

void KillerClown::OnCreate() {
  // These three lookups replace whatever the registered fields were given, so the components must
  // sit on this object.
  agent = gameObject().GetComponent<engine::NavMeshAgent>();
  anim = gameObject().GetComponent<engine::Animator>();
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  SetPlayerControllerEnabled(true);
}

void KillerClown::OnStart() {
  // A missing entry reads 0, the first row of kLevels, where the clown is blind.
  const int level = engine::StoreSystem::Current().GetInt(StoredKeys::kDifficultyLevel, 0);
  SetAILevel(level);
  SetNonBabyModeObjStatus(level);
  engine::Ref<LightManager>(world().FindObjectOfType<LightManager>())->SetLightLevel(level);
  RespawnClown();
}

void KillerClown::SetAILevel(int level) {
  // A level outside the table, such as 5, keeps the configured values.
  if (level < 0 || level >= static_cast<int>(std::size(kLevels))) return;
  const ClownLevel& l = kLevels[level];
  // Nothing here undoes an earlier call: level 3 after level 0 sets 18 and 3.6 but leaves
  // canSeePlayer false and the colliders off.
  if (l.blind) {
    canSeePlayer = false;
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);
  }
  if (l.tuned) {
    chaseDistance = l.chaseDistance;
    chaseSpeed = l.chaseSpeed;
  }
  if (l.randomWPs) randomWPs = true;
}

void KillerClown::SetNonBabyModeObjStatus(int level) {
  // Levels 0 and 1 are the blind rows of kLevels; from 2 up the objects stay as they are.
  if (level > 1) return;
  for (const auto& o : objToDisableOnBabyMode)
    if (engine::GameObject* g = o.get()) g->SetActive(false);
}

void KillerClown::RespawnClown() {
  player = &engine::Ref<engine::GameObject>(world().FindWithTag("Player"))->transform();
  agent = gameObject().GetComponent<engine::NavMeshAgent>();
  // Switched off for the jump, because the position is set directly; the agent comes back on once
  // the clown stands at the waypoint.
  agent->SetEnabled(false);
  // wP needs at least one waypoint, since an empty list leaves no index that at() accepts.
  currentWPIndex = engine::Random::Range(0, static_cast<int>(wP.size()) - 1);
  target = wP.at(static_cast<std::size_t>(currentWPIndex));
  transform().SetPosition(target->position());
  agent->SetEnabled(true);
}

// Measures the walk along the route, not the straight line. Corners (0,0,0), (6,0,0), (6,0,8) give
// 6 + 8 = 14, which just passes a chaseDistance of 14 although the player is only 10 away.
bool KillerClown::CanChasePlayer() {
  if (!agent->CalculatePath(player->position(), route_)) return false;
  const std::vector<glm::vec3>& corners = route_.corners();
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  // An incomplete route stops short of the player, so its length says nothing about how far they
  // are.
  if (route_.status() != engine::NavMeshPathStatus::Complete) return false;
  return length <= chaseDistance;
}

void KillerClown::OnUpdate() {
  if (isPlayerDead) return;
  // Sight is tested first, which spares a blind clown the route calculation.
  if (canSeePlayer && CanChasePlayer()) Chase();
  else Patrol();
}

void KillerClown::Chase() {
  anim->Play(RunningState());
  // Runs once per chase, as the flag stays set until Patrol clears it.
  if (!hasDetectedPlayer) {
    hasDetectedPlayer = true;
    StartRoutine(PlayScreamSound());
    if (engine::AudioSource* warning = WarningAudioSource.get()) warning->SetEnabled(false);
    agent->speed = chaseSpeed;
    target = player;
  }
  agent->SetDestination(target->position());
  // Measured to the player even when a partial route sent the clown to a waypoint: reaching
  // the waypoint is no catch.
  if (Within(*player, agent->stoppingDistance)) {
    isPlayerDead = true;
    anim->Play(AttackState());
  }
  const engine::NavMeshPathStatus status = agent->pathStatus();
  // target becomes a waypoint while hasDetectedPlayer stays set, so later chase frames keep
  // heading there until Patrol ends this chase.
  if (status == engine::NavMeshPathStatus::Partial || status == engine::NavMeshPathStatus::Invalid) ChooseNextWP();
}

void KillerClown::Patrol() {
  if (target.get() == player.get()) {
    // Back to the waypoint the chase interrupted (in ordered mode).
    --currentWPIndex;
    // An index of 2 was just lowered to 1 and steps back to 2 here; an index of 0 became -1 and
    // returns to 0.
    ChooseNextWP();
  }
  // Lets the next chase go through its first-frame steps again, and makes a running
  // PlayScreamSound loop end at its next check.
  hasDetectedPlayer = false;
  if (audioSource) audioSource->Stop();
  CallWArning(true);
  anim->Play(WalkState());
  agent->speed = walkSpeed;
  if (Within(*target, agent->stoppingDistance)) ChooseNextWP();
}

void KillerClown::ChooseNextWP() {
  const int count = static_cast<int>(wP.size());
  int index;
  if (randomWPs) {
    // currentWPIndex is left alone in this mode, and nothing prevents the current waypoint from
    // being drawn again.
    index = engine::Random::Range(0, count - 1);
  } else {
    // With four waypoints the order is 0, 1, 2, 3 and then 0 again.
    index = currentWPIndex >= count - 1 ? 0 : currentWPIndex + 1;
    currentWPIndex = index;
  }
  target = wP.at(static_cast<std::size_t>(index));
  agent->SetDestination(target->position());
}

// Patrol calls this on every update, so the flag is what turns the calls into a cycle: on, off,
// then free to start again. A chase switches the source off without ending the cycle, so a patrol
// that resumes early stays without the warning until the rest has run out.
void KillerClown::CallWArning(bool a) {
  if (iswarning_sound) return;
  if (engine::AudioSource* warning = WarningAudioSource.get()) warning->SetEnabled(a);
  iswarning_sound = true;
  StartRoutine(SoundEnable());
}

engine::Routine KillerClown::SoundEnable() {
  co_await engine::Seconds(kWarningOnSeconds);
  // Looked up after the wait instead of being held across it, as the source may be gone by then.
  if (engine::AudioSource* warning = WarningAudioSource.get()) warning->SetEnabled(false);
  co_await engine::Seconds(kWarningOffSeconds);
  iswarning_sound = false;
}

// The flags are checked only after each wait. A chase that ends and restarts within one wait
// therefore leaves the earlier loop running beside the new one, and the isPlaying test keeps the
// two from restarting each other's sound.
engine::Routine KillerClown::PlayScreamSound() {
  do {
    if (!audioSource->isPlaying()) audioSource->Play();
    co_await engine::Seconds(kScreamSeconds);
  } while (hasDetectedPlayer && !isPlayerDead);
}

void KillerClown::DisableControls() {
  engine::Ref<VeskCore>(world().FindObjectOfType<VeskCore>())->Controls->SetActive(false);
  SetPlayerControllerEnabled(false);
  engine::GameObject& camera = *engine::Ref<engine::GameObject>(world().FindWithTag("MainCamera"));
  // The camera turns to this object's second child, so the order of the clown's children matters.
  camera.transform().LookAt(engine::Ref<engine::GameObject>(gameObject().GetChild(1))->transform());
}

// The index must lie within bloodSplashes, as at() does not accept one past its end.
void KillerClown::ShowBlood(int index) { bloodSplashes.at(static_cast<std::size_t>(index))->SetActive(true); }

void KillerClown::PlayPlayerDeathAnim() {}

void KillerClown::ShowGameOverUI() { gameOverUI->SetActive(true); }

void KillerClown::LevelFailed() {
  engine::Ref<ZENKTOOLS::LevelManagement::Level>(world().FindObjectOfType<ZENKTOOLS::LevelManagement::Level>())
      ->LevelFailed();
}

// Clears only this flag, so the next update decides from where the clown stands; moving it away
// takes RespawnClown.
void KillerClown::Revive() { isPlayerDead = false; }

ClownAIState KillerClown::State() const {
  // Tested first because hasDetectedPlayer is normally still set after a catch, and would report a
  // chase.
  if (isPlayerDead) return ClownAIState::Reach;
  return hasDetectedPlayer ? ClownAIState::Chase : ClownAIState::Idle;
}

bool KillerClown::Within(const engine::Transform& t, float distance) const {
  // On the ground plane, with a hair of margin: the agent halts exactly `stoppingDistance` short
  // along the mesh, whose surface lies a little above the floor and below the player's origin.
  const glm::vec3 d = transform().position() - t.position();
  // Height is ignored: an offset of (3, 7, 4) counts as a distance of 5.
  return glm::length(glm::vec2(d.x, d.z)) <= distance + kReachMargin;
}

// Finds the controller below the object tagged "Player" on each call and keeps no reference to it.
void KillerClown::SetPlayerControllerEnabled(bool enabled) const {
  engine::GameObject& p = *engine::Ref<engine::GameObject>(world().FindWithTag("Player"));
  engine::Ref<fpkit::FirstPersonController>(p.GetComponentInChildren<fpkit::FirstPersonController>(true))
      ->SetEnabled(enabled);
}

}  // namespace vesk
