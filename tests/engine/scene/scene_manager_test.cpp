/*
 * Drives a scene manager through direct and asynchronous loads and checks which scene is active
 * after each frame. The fixture writes five scenes, lists them so that indexes 0 to 4 are menu,
 * game, mini, bad and loading, and starts with menu. A test then requests a load, steps the world
 * and looks at the active index, the load operation and the Probe journal. Stepwise mode makes the
 * number of frames predictable; tests without it poll, with a short sleep and a frame limit.
 */
#include "engine/scene/scene_manager.h"
#include "engine/core/type_builder.h"
#include "scene_test_types.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace scene_test {
namespace {

using engine::LoadErrors;
using engine::SceneManager;

// A loading screen: as soon as it exists it starts loading the scene that follows it.
class Chainer : public engine::Behaviour {
  VESK_TYPE(Chainer, engine::Behaviour)
 public:
  int next = 0;
  // Relies on `next` having been filled from the scene file already, and on the world having a
  // SceneManager. The returned operation is dropped, so the load has to finish without anyone
  // holding it.
  void OnCreate() override { world().GetSystem<SceneManager>()->LoadSceneAsync(next); }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  // The order matters: files and types must exist before the menu scene loads, and the journal is
  // cleared last, so that each test sees only the callbacks it causes itself.
  void SetUp() override {
    const TempAssets& a = sw.assets;
    // Used by both menu and game, which lets a test see whether a scene switch reuses the loaded
    // asset.
    a.Write("data/levels.asset.yaml", "type: Tuning\nlevels: [crypt, tower]\n");
    a.Write("scenes/menu.scene.yaml", R"(
objects:
  - name: Menu
    components: [{type: Probe, tuning: asset:data/levels.asset.yaml}]
  - name: Keeper
    components: [{type: Probe}]
)");
    // Five objects, so a build of two per frame takes three frames: 2, 2 and 1. All of them refer
    // to G0, which may have been built in an earlier frame.
    std::string game = "objects:\n";
    for (int i = 0; i < 5; ++i)
      game += "  - name: G" + std::to_string(i) +
              "\n    components: [{type: Probe, tuning: asset:data/levels.asset.yaml, other: /G0}]\n";
    a.Write("scenes/game.scene.yaml", game);
    a.Write("scenes/mini.scene.yaml", "objects:\n  - name: Mini\n    components: [{type: Probe}]\n");
    a.Write("scenes/bad.scene.yaml", "objects:\n  - name: Bad\n    components: [{type: Nope}]\n");
    a.Write("scenes/loading.scene.yaml", "objects:\n  - name: Loading\n    components: [{type: Chainer, next: 2}]\n");
    engine::Register<Chainer>().Field("next", &Chainer::next);
    engine::BuildList list;
    list.Add("menu", "scenes/menu.scene.yaml");
    list.Add("game", "scenes/game.scene.yaml");
    list.Add("mini", "scenes/mini.scene.yaml");
    list.Add("bad", "scenes/bad.scene.yaml");
    list.Add("loading", "scenes/loading.scene.yaml");
    sm = &sw.w->AddSystem<SceneManager>(sw.w.world(), list);
    LoadErrors errors;
    ASSERT_TRUE(sm->LoadSceneNow(0, errors)) << Describe(errors);
    Probe::Journal().clear();
  }

  engine::GameObject* Find(const char* name) { return sw.w->Find(name); }

  SceneWorld sw;
  SceneManager* sm = nullptr;
};

TEST_F(SceneManagerTest, BuildIndexAndNames) {
  EXPECT_EQ(sm->activeBuildIndex(), 0);
  EXPECT_EQ(sm->GetActiveScene()->name(), "menu");
  EXPECT_EQ(sm->IndexOf("mini"), 2);
  EXPECT_EQ(sm->IndexOf("nowhere"), -1);
  // Requests that match no scene are refused at once, by false or by null, and not at the end of
  // the frame. The list has five scenes, so index 9 is past its end.
  EXPECT_FALSE(sm->LoadScene(9));
  EXPECT_EQ(sm->LoadSceneAsync("nowhere"), nullptr);
  EXPECT_EQ(sw.w.log().CountContaining({"no scene 9"}), 1);
}

TEST_F(SceneManagerTest, DirectLoadSwitchesAtTheEndOfTheFrameAndSharesAssets) {
  Tuning* levels = Find("Menu")->GetComponent<Probe>()->tuning.get();
  ASSERT_NE(levels, nullptr);
  levels->gravity = 3.f;  // a run-time change, seen by every user of the asset
  sw.w->KeepAcrossLoads(*Find("Keeper"));
  ASSERT_TRUE(sm->LoadScene("game"));
  EXPECT_EQ(sm->activeBuildIndex(), 0);  // not before the end of the frame
  sw.w.Step();
  EXPECT_EQ(sm->activeBuildIndex(), 1);
  EXPECT_EQ(Find("Menu"), nullptr);
  ASSERT_NE(Find("Keeper"), nullptr);
  auto* g0 = Find("G0")->GetComponent<Probe>();
  // The same pointer and the changed gravity show that the asset was not read again for the new
  // scene; the count of 1 below confirms that there is no second copy.
  EXPECT_EQ(g0->tuning.get(), levels);
  EXPECT_FLOAT_EQ(g0->tuning->gravity, 3.f);
  EXPECT_EQ(sw.db->loadedCount(), 1u);
  EXPECT_EQ(Find("G4")->GetComponent<Probe>()->other.get(), Find("G0"));
}

TEST_F(SceneManagerTest, AsyncLoadStepWiseHoldsActivationThenSwitches) {
  sw.w->KeepAcrossLoads(*Find("Keeper"));
  // Two objects are built per frame, with the reading of the file taking a frame of its own.
  sm->SetStepwise(2);
  auto op = sm->LoadSceneAsync(1);
  ASSERT_NE(op, nullptr);
  // Set before the first step; otherwise the scene would be activated in the frame that completes
  // the build.
  op->SetAllowSceneActivation(false);
  std::vector<float> progress{op->progress()};
  for (int frame = 0; frame < 4; ++frame) {  // read, then 2 + 2 + 1 objects
    sw.w.Step();
    progress.push_back(op->progress());
  }
  EXPECT_EQ(progress.front(), 0.f);
  // Every one of the four frames must move the progress forward. It stops at 0.9 because the rest
  // is left for the activation.
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]) << i;
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  // With activation held, further frames change nothing: the operation stays unfinished and the
  // menu keeps running.
  sw.w.Step(3);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(sm->activeBuildIndex(), 0);
  EXPECT_TRUE(Find("Menu")->activeInHierarchy());
  EXPECT_TRUE(Probe::Journal().empty());  // the new scene is built but not activated

  op->SetAllowSceneActivation(true);
  sw.w.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(sm->activeBuildIndex(), 1);
  EXPECT_EQ(Find("Menu"), nullptr);
  ASSERT_NE(Find("Keeper"), nullptr);
  EXPECT_TRUE(Find("Keeper")->activeInHierarchy());
  const auto& j = Probe::Journal();
  ASSERT_GE(j.size(), 2u);
  EXPECT_EQ(j[0], "OnDestroy Menu");  // the old scene goes first, the kept object stays
  EXPECT_EQ(j[1], "OnCreate G0 count=0");
  EXPECT_EQ(std::count(j.begin(), j.end(), "OnDestroy Keeper"), 0);
}

TEST_F(SceneManagerTest, AsyncLoadStepWiseFrameCountIsExact) {
  sm->SetStepwise(2);
  auto op = sm->LoadSceneAsync(1);
  // One frame to read and two to build leave four of the five objects ready; the fourth frame
  // builds the last one and activates the scene.
  sw.w.Step(3);
  EXPECT_FALSE(op->isDone());
  sw.w.Step();
  EXPECT_TRUE(op->isDone());  // activated at the end of the frame the build completed in
  EXPECT_EQ(op->workFrames(), 4);
  EXPECT_EQ(sm->activeBuildIndex(), 1);
}

TEST_F(SceneManagerTest, DirectLoadDuringAsyncLoadWins) {
  sm->SetStepwise(2);
  auto op = sm->LoadSceneAsync(1);
  sw.w.Step(2);  // read, two objects built
  EXPECT_FALSE(op->isDone());
  // Requested while the game scene is half built. The switch to mini has to discard those two
  // objects along with the menu.
  ASSERT_TRUE(sm->LoadScene(2));
  sw.w.Step();
  EXPECT_TRUE(op->isDone());
  // A cancelled load also counts as done, so code that waits for isDone() does not wait forever.
  EXPECT_TRUE(op->cancelled());
  EXPECT_EQ(sm->activeBuildIndex(), 2);
  EXPECT_NE(Find("Mini"), nullptr);
  EXPECT_EQ(sw.w->FindObjectsOfType<Probe>(true).size(), 1u);  // no half-built game objects left
  // Further frames make sure that the cancelled load does not resume and replace mini.
  sw.w.Step(5);
  EXPECT_EQ(sm->activeBuildIndex(), 2);
}

TEST_F(SceneManagerTest, AsyncLoadOnAWorkerThread) {
  auto op = sm->LoadSceneAsync("game");
  float last = 0.f;
  // How long the worker takes is not known, so the loop polls; the limit of 2000 frames keeps a
  // stuck load from hanging the test. Progress may stand still between frames but must not fall.
  for (int frame = 0; frame < 2000 && !op->isDone(); ++frame) {
    sw.w.Step();
    EXPECT_GE(op->progress(), last);
    last = op->progress();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(sm->activeBuildIndex(), 1);
  EXPECT_GT(op->maxFrameSeconds(), 0.0);
}

TEST_F(SceneManagerTest, FailedLoadsKeepTheRunningScene) {
  auto op = sm->LoadSceneAsync("bad");
  for (int frame = 0; frame < 2000 && !op->isDone(); ++frame) {
    sw.w.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  ASSERT_FALSE(op->errors().empty());
  EXPECT_EQ(op->errors()[0].file, "scenes/bad.scene.yaml");
  EXPECT_EQ(op->errors()[0].line, 3);
  // The index is valid, so the failure appears only when the frame is stepped. Together with the
  // asynchronous attempt this makes the two log entries counted below.
  sm->LoadScene(3);
  sw.w.Step();
  EXPECT_EQ(sm->activeBuildIndex(), 0);
  EXPECT_TRUE(Find("Menu")->activeInHierarchy());
  EXPECT_EQ(sw.w.log().CountContaining({"scenes/bad.scene.yaml:3:", "unknown type 'Nope'"}), 2);
  EXPECT_TRUE(Probe::Journal().empty());
}

// The scene an asynchronous load activates starts the next load from its own callbacks: that
// load must neither unload the scene being activated nor be dropped when the first one ends.
TEST_F(SceneManagerTest, AsyncLoadStartedWhileItsSceneActivatesRunsToTheEnd) {
  sm->SetStepwise(4);
  auto first = sm->LoadSceneAsync("loading");
  for (int frame = 0; frame < 10 && !first->isDone(); ++frame) sw.w.Step();
  ASSERT_TRUE(first->isDone());
  EXPECT_FALSE(first->failed());
  EXPECT_FALSE(first->cancelled());
  // The loading scene is active although its OnCreate has already asked for scene 2, so the second
  // load did not replace it during its own activation.
  EXPECT_EQ(sm->activeBuildIndex(), 4);
  EXPECT_NE(Find("Loading"), nullptr);
  for (int frame = 0; frame < 10 && sm->activeBuildIndex() != 2; ++frame) sw.w.Step();
  EXPECT_EQ(sm->activeBuildIndex(), 2);
  EXPECT_NE(Find("Mini"), nullptr);
  EXPECT_EQ(Find("Loading"), nullptr);
}

}  // namespace
}  // namespace scene_test
