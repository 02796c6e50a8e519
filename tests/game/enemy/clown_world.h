/*
 * Gives clown tests a complete world whose parts they can reach and change. The constructor works
 * in a fixed order: shared state and the store first, then the nav mesh, then the objects the
 * clown refers to, and last the clown itself, inactive until its fields are filled. After Start()
 * a test moves the player or alters a field, steps the world by fixed frames and looks at the
 * clown's state. Time passes only through the step methods.
 */
#pragma once
// A small house built in code around one clown: a 30 x 30 m floor (an optional wall closes a
// pen), the player tagged "Player" with a main camera, the touch-control root, the light, a level
// and waypoints. The clown plays the game's own controller. Nothing is started until Start().
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/asset_database.h"
#include "engine/store/settings_store.h"
#include "game/core/vesk_core.h"
#include "game/enemy/killer_clown.h"
#include "game/enemy/register_types.h"
#include "game/levels/level.h"
#include "game/world/light_manager.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/touch/touch_control_rig.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace clown_test {

// Owns the store, the world and the clip. The raw pointers refer to objects that live in the
// world, so they are valid only as long as the world and those objects are.
class ClownWorld {
 public:
  static constexpr double kFrame = 1.0 / 50.0;  // seconds

  // `difficulty`: the stored value; < -100 leaves the key missing.
  explicit ClownWorld(int difficulty, std::vector<glm::vec3> waypoints = {{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}, {-8, 0, 8}},
                      bool pen = false) {
    engine::EngineRuntime::RegisterTypes();
    vesk::RegisterGameEnemyTypes();
    // Random and time scale are set through static calls, not on this world, so values left by an
    // earlier test are replaced here. The fixed seed keeps runs repeatable.
    engine::Random::Seed(3);
    engine::Time::SetTimeScale(1.f);
    // Written before Install receives the store, so the value is there from the first read. -99 is
    // still stored; -100 itself already leaves the key out.
    if (difficulty > -100) store.SetInt("difficultyLevel", difficulty);
    world = std::make_unique<engine::World>();
    engine::LoadErrors errors;  // no build list here: only the shipped assets are used
    engine::EngineRuntime::Install(*world, {VESK_SOURCE_DIR "/assets", {}, &store}, errors);

    // The box is 0.2 high and centred at -0.1, so its top lies at y = 0, the height of the
    // waypoints. It spans -15 to 15 in x and z.
    Box("Floor", {0, -0.1f, 0}, {30, 0.2f, 30});
    // A closed pen round (10, 0, 10): the player inside it cannot be reached.
    if (pen) {
      // Each wall is 4.4 long and 0.4 thick, centred 2 m from the middle. PenN covers x 7.8 to
      // 12.2 and PenE covers z 7.8 to 12.2, so the corners overlap without a gap and leave 3.6 by
      // 3.6 m inside.
      Box("PenN", {10, 1, 12}, {4.4f, 2, 0.4f});
      Box("PenS", {10, 1, 8}, {4.4f, 2, 0.4f});
      Box("PenE", {12, 1, 10}, {0.4f, 2, 4.4f});
      Box("PenW", {8, 1, 10}, {0.4f, 2, 4.4f});
    }
    engine::NavMeshBuildSettings settings;
    settings.agentRadius = 0.3f;
    // Floor and pen must already stand here, as the mesh is built from the sources present at this
    // call. EXPECT is used because gtest's ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(engine::NavigationSystem::Of(*world).Build(*world, settings));

    auto& p = world->CreateGameObject("Player");
    p.SetTag("Player");
    p.transform().SetPosition({0, 0, 12});
    controller = &p.AddComponent<fpkit::FirstPersonController>();
    // The floor has a nav mesh source but no collider, so with gravity the player would have
    // nothing to stand on.
    controller->gravity = 0;
    auto& camera = world->CreateGameObject("Camera", &p);
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0, 1.6f, 0});
    player = &p;

    auto& root = world->CreateGameObject("ControlsRoot");
    auto& canvas = world->CreateGameObject("Canvas", &root);
    world->CreateGameObject("Rig", &canvas).AddComponent<touch::TouchControlRig>().keyboardAndMouse = false;
    core = &world->CreateGameObject("Core").AddComponent<vesk::VeskCore>();
    controlsRoot = &root;

    auto& lamp = world->CreateGameObject("PlayerLight");
    light = &lamp.AddComponent<engine::Light>();
    lightManager = &lamp.AddComponent<vesk::LightManager>();
    level = &world->CreateGameObject("Level").AddComponent<ZENKTOOLS::LevelManagement::Level>();

    for (std::size_t i = 0; i < waypoints.size(); ++i) {
      auto& wp = world->CreateGameObject("WP" + std::to_string(i));
      wp.transform().SetPosition(waypoints[i]);
      waypointTransforms.push_back(&wp.transform());
    }
    for (int i = 0; i < 2; ++i) {
      auto& b = world->CreateGameObject("Blood" + std::to_string(i));
      b.SetActive(false);
      blood.push_back(&b);
    }
    gameOver = &world->CreateGameObject("GameOver");
    gameOver->SetActive(false);
    babyOnly = &world->CreateGameObject("NonBabyProp");

    clip = engine::AudioClip::FromSamples("scream", std::vector<float>(8000, 0.1f), 1, 8000);  // 1 s

    auto& c = world->CreateGameObject("Clown");
    // Switched off before any component is added, so the clown does not run while its references
    // and lists are still empty. Start() switches it on.
    c.SetActive(false);
    c.transform().SetPosition({0, 0, -12});
    agent = &c.AddComponent<engine::NavMeshAgent>();
    agent->stoppingDistance = 1.f;
    agent->acceleration = 50.f;
    agent->angularSpeed = 720.f;
    animator = &c.AddComponent<engine::Animator>();
    animator->controller =
        engine::AssetDatabase::Of(*world).Load<engine::AnimatorController>("animations/clown/clown.controller.asset.yaml");
    EXPECT_TRUE(animator->controller);
    scream = &c.AddComponent<engine::AudioSource>();
    scream->clip = clip.get();
    scream->playOnEnable = false;
    collider = &c.AddComponent<engine::BoxCollider>();
    clown = &c.AddComponent<vesk::KillerClown>();
    world->CreateGameObject("Body", &c);
    auto& head = world->CreateGameObject("Head", &c);
    head.transform().SetLocalPosition({0, 1.7f, 0});
    auto& warn = world->CreateGameObject("Warning", &c);
    warning = &warn.AddComponent<engine::AudioSource>();
    // Shares the scream's clip, but loops and starts disabled.
    warning->clip = clip.get();
    warning->loop = true;
    warning->SetEnabled(false);
    for (auto* t : waypointTransforms) clown->wP.emplace_back(t);
    for (auto* b : blood) clown->bloodSplashes.emplace_back(b);
    clown->gameOverUI = gameOver;
    clown->objToDisableOnBabyMode.emplace_back(babyOnly);
    clown->WarningAudioSource = warning;
    clown->walkSpeed = 3.5f;
  }
  // The clip is declared after the world, so default destruction would free it first while audio
  // sources still point to it. Resetting the world here avoids that and also keeps the store and
  // log alive meanwhile.
  ~ClownWorld() { world.reset(); }

  // Activates the clown; its first frame runs with the next step.
  void Start() {
    clown->gameObject().SetActive(true);
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame: 1.5 s is 75 frames, even if the division comes out
  // slightly below 75.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
  // Steps until `done` holds [at most `seconds`]; false when it never does.
  template <typename F>
  bool StepUntil(F done, double seconds) {
    // Checks before each step, so a condition that already holds costs no frame, and once more
    // after the last step. 20 s allows about 1000 steps.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  [[nodiscard]] glm::vec3 ClownPosition() const { return clown->transform().position(); }
  // Moves the player at once, with no path in between. The clown can react from the next step on.
  void PlacePlayer(glm::vec3 p) { player->transform().SetPosition(p); }

  testing_support::LogCapture log;  // first: outlives the world's last lines
  // Declared before the world, which is given its address, so it is also destroyed after it.
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::AudioClip> clip;
  engine::GameObject* player = nullptr;
  fpkit::FirstPersonController* controller = nullptr;
  engine::GameObject* controlsRoot = nullptr;
  vesk::VeskCore* core = nullptr;
  engine::Light* light = nullptr;
  vesk::LightManager* lightManager = nullptr;
  ZENKTOOLS::LevelManagement::Level* level = nullptr;
  std::vector<engine::Transform*> waypointTransforms;
  std::vector<engine::GameObject*> blood;
  engine::GameObject* gameOver = nullptr;
  engine::GameObject* babyOnly = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::Animator* animator = nullptr;
  engine::AudioSource* scream = nullptr;
  engine::AudioSource* warning = nullptr;
  engine::BoxCollider* collider = nullptr;
  vesk::KillerClown* clown = nullptr;

 private:
  // Takes the centre and the full size, not half extents. The box shapes the nav mesh only; it has
  // no collider and blocks nothing physically.
  void Box(const char* name, glm::vec3 centre, glm::vec3 size) {
    auto& o = world->CreateGameObject(name);
    o.transform().SetPosition(centre);
    auto& s = o.AddComponent<engine::NavMeshSource>();
    s.size = size;
  }
};

}  // namespace clown_test
