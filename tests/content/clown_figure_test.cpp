// The clown as it ships: a figure on a rig of joints whose clips drive joints that exist, with
// the states the enemy code asks for and the catch's game-over events in their order.
#include "content_world.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/scene_loader.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace content_test {
namespace {

// "Body/Torso/Chest" below `root`; null when a step is missing.
engine::GameObject* Descendant(engine::GameObject& root, const std::string& path) {
  // Each part is looked up below the object the last one gave. An empty path has no parts and
  // gives root itself, so a curve without a path counts as found.
  engine::GameObject* at = &root;
  std::stringstream parts(path);
  std::string part;
  while (at && std::getline(parts, part, '/')) at = at->FindChild(part);
  return at;
}

class ClownFigure : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty scene takes the figure, so the template is tested without the house around it.
    w.world.ActivateScene(w.world.CreateScene("Figure", -1));
    clown = engine::SceneLoader::Instantiate(w.world, "clown/clown.template.yaml");
    ASSERT_NE(clown, nullptr);
    controller = engine::AssetDatabase::Of(w.world).Load<engine::AnimatorController>("clown/clown.controller.asset.yaml");
    ASSERT_NE(controller, nullptr);
  }
  // Null both for a state that doesn't exist and for one without a clip, so a caller's single null
  // check covers both.
  const engine::AnimationClip* Clip(const std::string& state) const {
    for (const auto& s : controller->states)
      if (s.name == state) return s.clip.get();
    return nullptr;
  }

  ContentWorld w;
  engine::GameObject* clown = nullptr;
  engine::AnimatorController* controller = nullptr;
};

TEST_F(ClownFigure, AFigureOfMeshesOnJointsWithItsLookPointSecond) {
  ASSERT_GE(clown->childCount(), 2u);
  // The order of the template's children matters: a child inserted before LookPoint would shift
  // it, and the camera would turn to something else.
  EXPECT_EQ(clown->GetChild(1)->name(), "LookPoint") << "the caught player's camera turns to child 1";
  EXPECT_GT(clown->GetChild(1)->transform().position().y, 1.6f) << "the face, not the feet";
  const auto meshes = clown->GetComponentsInChildren<engine::MeshRenderer>(true);
  EXPECT_GE(meshes.size(), 30u);
  // Coloured as a clown: the white face, the red nose and the suit's colours all appear.
  std::set<std::string> materials;
  // Renderers without a material are skipped and the set folds repeats, so the count below is 1
  // however many meshes share a material.
  for (auto* m : meshes)
    if (m->activeMaterial()) materials.insert(m->activeMaterial()->assetPath());
  for (const char* m : {"materials/clown_white.asset.yaml", "materials/clown_red.asset.yaml",
                        "materials/clown_suit.asset.yaml", "materials/clown_suit_b.asset.yaml"})
    EXPECT_EQ(materials.count(m), 1u) << m;
  for (const char* joint : {"Body/HipLeft/KneeLeft", "Body/Torso/Chest/Neck/Head", "Body/Torso/Chest/ShoulderRight/ElbowRight/HandRight"})
    EXPECT_NE(Descendant(*clown, joint), nullptr) << joint;
}

TEST_F(ClownFigure, EveryStateTheEnemyAsksForHasAClipWhoseCurvesFindTheirJoints) {
  EXPECT_EQ(controller->defaultState, "Idle");
  for (const char* state : {"Idle", "Walk", "Running", "ComboAttack_02"}) {
    SCOPED_TRACE(state);
    const engine::AnimationClip* clip = Clip(state);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->duration(), 0.f);
    EXPECT_FALSE(clip->curves.empty());
    // Curve paths are resolved from the clown's root, so renaming or moving a joint in the
    // template without changing the clips fails here.
    for (const auto& curve : clip->curves) EXPECT_NE(Descendant(*clown, curve.path), nullptr) << curve.path;
  }
}

TEST_F(ClownFigure, TheCatchRunsTheGameOverStepsInOrder) {
  const engine::AnimationClip* clip = Clip("ComboAttack_02");
  ASSERT_NE(clip, nullptr);
  std::vector<std::string> calls;
  // Starting below zero lets an event at time 0 pass. The comparison is strict, so two events at
  // the same time fail.
  float last = -1;
  for (const auto& e : clip->events) {
    EXPECT_GT(e.time, last);
    EXPECT_LE(e.time, clip->duration());
    last = e.time;
    // Only ShowBlood keeps its number, which tells its first call from its second in the expected
    // list.
    calls.push_back(e.function == "ShowBlood" ? "ShowBlood " + std::to_string(e.intParameter) : e.function);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"DisableControls", "ShowBlood 0", "PlayPlayerDeathAnim", "ShowBlood 1",
                                             "ShowGameOverUI", "LevelFailed"}));
}

TEST_F(ClownFigure, TheClipsMoveTheRig) {
  auto* animator = clown->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  engine::GameObject* knee = Descendant(*clown, "Body/HipLeft/KneeLeft");
  ASSERT_NE(knee, nullptr);
  animator->Play("Running");
  std::set<int> bends;
  for (int i = 0; i < 40; ++i) {
    w.Step();
    // Angles fall into bins of ten degrees: 34 gives 3 and 41 gives 4. A still knee fills one bin
    // and a tremble over a border, such as 19.9 to 20.1, fills two, so three bins need a real
    // swing. The 40 frames cover about 0.67 seconds.
    bends.insert(static_cast<int>(knee->transform().localEulerAngles().x / 10));
  }
  EXPECT_GE(bends.size(), 3u) << "the knee bends and straightens as it runs";
  EXPECT_TRUE(w.Errors().empty()) << First(w.Errors());
}

}  // namespace
}  // namespace content_test
