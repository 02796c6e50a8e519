/*
 * Runs the game's scene helpers through simulated frames: timed spawning, a portal's camera and
 * its texture, a scrolling texture and a camera-facing sign. Each test builds its own
 * WorldFixture, fills the component's fields, steps the world and reads back transforms, textures
 * or offsets. The fixture's argument is the frame length in seconds, so step counts and expected
 * times belong together. The two spawner tests also share a folder on disk with one template, and
 * a helper that finds the copies by name.
 */
#include "engine/core/transform.h"
#include "engine/math/rotations.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/template.h"
#include "game/world/bill_board.h"
#include "game/world/portal_camera.h"
#include "game/world/portal_texture_setup.h"
#include "game/world/spawner.h"
#include "game/world/texture_uv_offset.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace world_test {
namespace {

// Yaw comes from the x and z parts alone, so pitch drops out: +Z gives 0, +X gives 90, and -X
// gives -90. Results jump between 180 and -180 straight behind.
float YawOf(glm::vec3 f) { return glm::degrees(std::atan2(f.x, f.z)); }

// An asset folder holding one template, for the life of a test.
struct TemplateFolder {
  TemplateFolder() {
    // The process id in the name keeps test programs running side by side apart, and this counter
    // separates folders within one process. Sharing a folder would let one destructor delete
    // another test's template.
    static std::atomic<int> n{0};
    root = std::filesystem::temp_directory_path() /
           ("vesk-world-templates-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(root / "templates");
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // test loads it. The name written here is the one Ghosts looks for.
    std::ofstream(root / "templates/ghost.template.yaml") << "name: Ghost\n";
  }
  ~TemplateFolder() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
};

// Looks only at root objects, so a copy placed under a parent would not be counted. The scene
// keeps ownership of the returned pointers.
std::vector<engine::GameObject*> Ghosts(engine::Scene& scene) {
  std::vector<engine::GameObject*> out;
  for (auto* o : scene.GetRootGameObjects())
    if (o->name() == "Ghost") out.push_back(o);
  return out;
}

// Copies come one delay apart from the start, at a spawn point, unrotated.
TEST(SpawnerTest, CopiesComeOneDelayApartAtSpawnPoints) {
  struct Case {
    int amount;
    float delay;
    std::vector<double> spawnTimes;  // seconds after the start
  };
  // Three copies every 2 s are due at 2, 4 and 6, so the first one waits a delay too. Zero and
  // negative amounts must both end without a copy.
  const Case cases[] = {{3, 2.f, {2, 4, 6}}, {1, 0.5f, {0.5}}, {0, 1.f, {}}, {-2, 1.f, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " every " << c.delay);
    // Declared before the fixture so that it is destroyed after it: the files outlive the database
    // that reads them.
    TemplateFolder folder;
    WorldFixture f(0.05);
    auto& db = f.w->AddSystem<engine::AssetDatabase>(folder.root);
    // Kept inactive until the template, amount, delay and points are set, because spawnOnAwake
    // makes activation the trigger.
    engine::GameObject& o = f.Inactive("Spawner");
    // The spawner is turned by 45 degrees and the points by 90, so a copy that inherited either
    // rotation would fail the identity check at the end.
    o.transform().SetRotation(engine::Rotations::Euler(0, 45, 0));
    auto& spawner = o.AddComponent<vesk::Spawner>();
    spawner.templateToSpawn = db.Load<engine::Template>("templates/ghost.template.yaml");
    ASSERT_TRUE(spawner.templateToSpawn);
    spawner.amountToSpawn = c.amount;
    spawner.delayBetweenSpawns = c.delay;
    spawner.spawnOnAwake = true;
    std::vector<glm::vec3> points = {{5, 0, 0}, {0, 0, 5}, {-5, 1, 2}};
    std::vector<engine::Ref<engine::Transform>> refs;
    for (std::size_t i = 0; i < points.size(); ++i) {
      engine::GameObject& p = f.w.Make("Point" + std::to_string(i));
      p.transform().SetPosition(points[i]);
      p.transform().SetRotation(engine::Rotations::Euler(0, 90, 0));
      refs.emplace_back(&p.transform());
    }
    // The spawn points are a protected scene value: write them as a scene would.
    const engine::FieldInfo* field = vesk::Spawner::StaticType().FindField("spawnPoints");
    // The address comes back untyped, so the cast below must name the field's exact type; the
    // compiler cannot catch a mismatch.
    ASSERT_NE(field, nullptr);
    *static_cast<std::vector<engine::Ref<engine::Transform>>*>(field->address(&spawner)) = refs;
    o.SetActive(true);
    f.w.Step();  // the first frame starts the run
    const double start = engine::Time::timeAsDouble();
    std::vector<double> seen;
    // 200 frames of 0.05 s make 10 s, well past the last expected copy at 6 s, so surplus copies
    // would show up as extra entries.
    for (int i = 0; i < 200; ++i) {
      const std::size_t before = Ghosts(f.w.scene()).size();
      f.w.Step();
      // Notes one time for a frame in which the count grew, however many copies arrived in it.
      if (Ghosts(f.w.scene()).size() > before) seen.push_back(engine::Time::timeAsDouble() - start);
    }
    ASSERT_EQ(seen.size(), c.spawnTimes.size());
    // The tolerance is one 0.05 s frame plus a little for rounding, since a copy can appear only
    // on a frame.
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.spawnTimes[i], 0.051) << "copy " << i;
    for (engine::GameObject* g : Ghosts(f.w.scene())) {
      const glm::vec3 at = g->transform().position();
      // Which point gets a copy is left open; it only has to be one of the three.
      EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](glm::vec3 p) { return glm::distance(p, at) < 1e-4f; }))
          << at.x << " " << at.y << " " << at.z;
      EXPECT_NEAR(engine::Rotations::Angle(g->transform().rotation(), engine::Rotations::identity), 0.f, 1e-3);
    }
  }
}

TEST(SpawnerTest, RunsOverlapAndStopWithTheSpawner) {
  TemplateFolder folder;
  WorldFixture f(0.1);
  auto& db = f.w->AddSystem<engine::AssetDatabase>(folder.root);
  auto& spawner = f.w.Make("Spawner").AddComponent<vesk::Spawner>();
  auto* ghost = db.Load<engine::Template>("templates/ghost.template.yaml");
  const engine::FieldInfo* field = vesk::Spawner::StaticType().FindField("spawnPoints");
  static_cast<std::vector<engine::Ref<engine::Transform>>*>(field->address(&spawner))
      ->emplace_back(&f.w.Make("Point").transform());
  spawner.SpawnObjects(ghost, 2, 1.f);
  spawner.SpawnObjects(ghost, 2, 1.f);
  // Each run has made its first copy by 1.1 s, giving 2. Had the second call replaced the first
  // run, there would be 1.
  f.w.Step(11);  // 1.1 s
  EXPECT_EQ(Ghosts(f.w.scene()).size(), 2u);
  spawner.gameObject().SetActive(false);
  // Three more seconds would bring the second copy of each run, 4 in total, if the runs went on.
  f.w.Step(30);
  EXPECT_EQ(Ghosts(f.w.scene()).size(), 2u) << "deactivation stops the runs";
}

// A player camera looking along +Z from (1, 1.6, 2); the portal camera's place and facing.
TEST(PortalCameraTest, TurnsTheViewByTheSignedYawBetweenThePortals) {
  struct Case {
    float portalYaw;
    float otherYaw;
    float viewYaw;  // expected yaw of the portal camera
  };
  // The expected yaw is the portal's minus the other portal's, wrapped: 170 - (-170) = 340, which
  // is -20.
  const Case cases[] = {
      {0, 0, 0},       // facing the same way: only shifted
      {90, 0, 90},     // turned one way ...
      {-90, 0, -90},   // ... and the other: opposite turns
      {0, 90, -90},
      {170, -170, -20},  // across the back: the short way round
      {180, 0, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "portal " << c.portalYaw << " other " << c.otherYaw);
    WorldFixture f;
    engine::GameObject& player = f.w.Make("PlayerCamera");
    player.SetTag("MainCamera");
    player.AddComponent<engine::Camera>();
    player.transform().SetPosition({1, 1.6f, 2});
    engine::GameObject& portal = f.w.Make("Portal");
    portal.transform().SetPosition({20, 0, 0});
    portal.transform().SetRotation(engine::Rotations::Euler(0, c.portalYaw, 0));
    engine::GameObject& other = f.w.Make("OtherPortal");
    other.transform().SetPosition({0, 0, 5});
    other.transform().SetRotation(engine::Rotations::Euler(0, c.otherYaw, 0));
    engine::GameObject& eye = f.w.Make("PortalEye");
    auto& cam = eye.AddComponent<vesk::PortalCamera>();
    cam.portal = &portal.transform();
    cam.otherPortal = &other.transform();
    f.w.Step();
    // The test never assigns playerCamera, so the component has to find the tagged camera by
    // itself.
    EXPECT_EQ(cam.playerCamera.get(), &player.transform());
    const glm::vec3 p = eye.transform().position();
    // The player's offset from the other portal, (1, 1.6, 2) - (0, 0, 5), is added to the portal
    // at (20, 0, 0). The offset is not rotated, so one position fits every case.
    EXPECT_NEAR(glm::distance(p, glm::vec3(21, 1.6f, -3)), 0.f, 1e-4);
    // Wraps the difference into -180 to 180. A measured -180 against an expected 180 gives -360 +
    // 540 = 180, then 180 - 180 = 0, where a plain comparison would be off by 360.
    const float d = std::fmod(YawOf(eye.transform().forward()) - c.viewYaw + 540.f, 360.f) - 180.f;
    EXPECT_NEAR(d, 0.f, 1e-3);
    EXPECT_NEAR(eye.transform().up().y, 1.f, 1e-4) << "upright";
  }
}

TEST(PortalTextureSetupTest, GivesTheCameraAScreenSizedTexture) {
  WorldFixture f;
  auto& camera = f.w.Make("PortalEye").AddComponent<engine::Camera>();
  // Created up front, so that the check on IsCreated can see the release. The object itself stays
  // owned by this test.
  engine::RenderTexture old(64, 64, 16);
  ASSERT_TRUE(old.Create());
  camera.targetTexture = &old;
  engine::Material material;
  auto& setup = f.w.Make("Portal").AddComponent<vesk::PortalTextureSetup>();
  setup.cameraB = &camera;
  setup.portalMatB = &material;
  f.w.Step();
  EXPECT_FALSE(old.IsCreated()) << "the old texture is released";
  ASSERT_NE(setup.texture(), nullptr);
  EXPECT_EQ(camera.targetTexture.get(), setup.texture());
  EXPECT_EQ(setup.texture()->width, 800);
  EXPECT_EQ(setup.texture()->height, 600);
  EXPECT_EQ(setup.texture()->depth, 24);
  EXPECT_EQ(material.mainTextureTarget(), setup.texture()) << "the portal surface shows the picture";
  (void)engine::Screen::SetResolution(1024, 768);
  // A texture rebuilt on later frames would now be 1024 wide.
  f.w.Step();
  EXPECT_EQ(setup.texture()->width, 800) << "made once";
}

TEST(TextureUVOffsetTest, ScrollsAtItsRateBothWaysAndStopsWithTime) {
  WorldFixture f(0.1);
  engine::Material shared;
  engine::GameObject& o = f.w.Make("River");
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  renderer.sharedMaterial = &shared;
  auto& scroll = o.AddComponent<vesk::TextureUVOffset>();
  scroll.scrollOfset = {0.5f, 0.25f};
  // Ten frames of 0.1 s make one second, so the offset equals the rate.
  f.w.Step(10);  // a second
  EXPECT_NEAR(scroll.Offset().x, 0.5f, 1e-4);
  EXPECT_NEAR(scroll.Offset().y, 0.25f, 1e-4);
  EXPECT_NEAR(renderer.material()->GetTextureOffset("_MainTex").x, 0.5f, 1e-4);
  EXPECT_EQ(shared.mainTextureOffset, glm::vec2(0.f)) << "only this renderer's copy moves";
  // Flips only the horizontal rate. The offset already built up is kept, so x runs from 0.5 back
  // to 0 over the next second instead of jumping.
  scroll.ChangeValueOffsetTime();
  EXPECT_EQ(scroll.scrollOfset, glm::vec2(-0.5f, 0.25f));
  f.w.Step(10);
  EXPECT_NEAR(scroll.Offset().x, 0.f, 1e-4) << "back the same rate";
  EXPECT_NEAR(scroll.Offset().y, 0.5f, 1e-4) << "the vertical keeps its way";
  engine::Time::SetTimeScale(0.f);
  f.w.Step(10);
  EXPECT_NEAR(scroll.Offset().y, 0.5f, 1e-4) << "stopped with the time scale";
  // The scale is global state, so it is put back before the last run.
  engine::Time::SetTimeScale(1.f);
  f.w.Step(30);
  // 0.5 plus three seconds at 0.25 gives 1.25, which goes past 1 without starting over.
  EXPECT_NEAR(scroll.Offset().y, 1.25f, 1e-4) << "not wrapped";
}

// After the camera has moved in its own update, the billboard faces its way in the same frame.
TEST(BillBoardTest, FacesTheMainCameraDirection) {
  struct Turner : engine::Behaviour {
    VESK_TYPE(Turner, engine::Behaviour)
    glm::quat to{1, 0, 0, 0};
    void OnUpdate() override { transform().SetRotation(to); }
  };
  for (glm::vec3 euler : {glm::vec3(0, 0, 0), glm::vec3(0, 135, 0), glm::vec3(-30, 200, 0), glm::vec3(60, -45, 0)}) {
    SCOPED_TRACE(testing::Message() << euler.x << " " << euler.y);
    WorldFixture f;
    engine::GameObject& board = f.w.Make("Sign");
    board.AddComponent<vesk::BillBoard>();
    engine::GameObject& cam = f.w.Make("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    cam.AddComponent<Turner>().to = engine::Rotations::Euler(euler);
    // A single frame is allowed, so the sign must read the camera after Turner has run; read
    // earlier, the camera would still have its starting rotation.
    f.w.Step();
    // The two forward vectors must match, pitch included: the sign looks the way the camera looks,
    // not towards the camera's position.
    EXPECT_NEAR(glm::distance(board.transform().forward(), cam.transform().forward()), 0.f, 1e-4);
  }
}

}  // namespace
}  // namespace world_test
