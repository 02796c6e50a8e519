/*
 * Covers the start of play: finding the touch controls, handing control to the player, showing the
 * interact button and starting or stopping the kit. Fixtures assemble the kit's managers and the
 * game's components by hand in a stepped world, mostly on the mini-game scene, which brings no
 * scene manager along. The player hand-over counts real time and the kit's delayed start counts
 * scaled time, so the two are tested with different frame arithmetic. The button tests move a box
 * before the camera and let the kit's callback reach the registered UI manager.
 */
#include "core_world.h"
#include "engine/physics/box_collider.h"
#include "game/core/ui_manager.h"
#include "game/core/vesk_core.h"
#include "kits/fpkit/interactable.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/fpkit/kit_core.h"

#include <vector>

namespace core_test {
namespace {

using vesk::UIManager;
using vesk::VeskCore;

TEST(VeskCoreTest, ControlsIsTheRigsGrandparentEvenWhenTheRigComesLater) {
  CoreWorld w(1);
  auto* core = w->Find("Core")->GetComponent<VeskCore>();
  EXPECT_EQ(core->Controls.get(), w->Find("ControlsRoot"));  // the configured /Level is replaced
  // Other components switch the whole set through it.
  core->Controls->SetActive(false);
  // Lookup by name passes over inactive objects, so the canvas disappearing shows that it hangs
  // below the controls root.
  EXPECT_EQ(w->Find("Canvas"), nullptr);
}

TEST(VeskCoreTest, WithoutARigControlsIsLeftEmpty) {
  CoreWorld w(2);
  auto& o = w->CreateGameObject("Core");
  auto* core = &o.AddComponent<VeskCore>();
  EXPECT_FALSE(core->Controls);
}

// Starts with the player disabled, so an enabled player can only be the result of the hand-over.
class StartGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    interaction = &w->CreateGameObject("Managers").AddComponent<fpkit::InteractionManager>();
    interaction->DisablePlayer();
    core = &w->CreateGameObject("Core").AddComponent<VeskCore>();
  }
  CoreWorld w{2};
  fpkit::InteractionManager* interaction = nullptr;
  VeskCore* core = nullptr;
};

// The hand-over waits real time: a paused or slowed game still gets its player after 0.1 s.
TEST_F(StartGameTest, ThePlayerIsEnabledATenthOfARealSecondLaterWhateverTheTimeScale) {
  for (float scale : {0.f, 0.5f, 1.f, 4.f}) {
    SCOPED_TRACE(scale);
    interaction->DisablePlayer();
    engine::Time::SetTimeScale(scale);
    core->StartGame();
    // Three frames reach 0.09 s and the fourth 0.12 s, on either side of the 0.1 s wait. At scale
    // 4 a scaled wait would already be over after the first frame, and at 0 it would never end.
    w.Step(3, 0.03);
    EXPECT_FALSE(interaction->playerEnabled());
    w.Step(1, 0.03);
    EXPECT_TRUE(interaction->playerEnabled());
  }
}

TEST_F(StartGameTest, WithoutTheKitsManagerTheHandOverFailsWithOneLoggedError) {
  engine::Destroy(interaction->gameObject());
  // Lets the destruction finish before the log is cleared, so the single error counted below
  // belongs to the hand-over.
  w.Step();
  w.log().Clear();
  core->StartGame();
  w.Step(5, 0.03);
  EXPECT_EQ(w.log().errors().size(), 1u);
}

TEST(UIManagerTest, TheFirstLiveInstanceStaysRegistered) {
  CoreWorld w(2);
  auto& a = w->CreateGameObject("A");
  auto* first = &a.AddComponent<UIManager>();
  EXPECT_EQ(UIManager::instance.get(), first);
  auto* second = &w->CreateGameObject("B").AddComponent<UIManager>();
  EXPECT_EQ(UIManager::instance.get(), first);
  // A manager that removed itself as a duplicate would be gone after this frame.
  w.Step();
  EXPECT_FALSE(second->isDestroyed());  // the newcomer is left alone
  engine::Destroy(a);
  w.Step();
  // The second instance is still alive but does not move up when the first dies; the slot stays
  // empty until a new one is created.
  EXPECT_FALSE(UIManager::instance);
  auto* third = &w->CreateGameObject("C").AddComponent<UIManager>();
  EXPECT_EQ(UIManager::instance.get(), third);
}

// The kit's interaction check drives the button through its callback; the kit never sees the game.
class InteractButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& camera = w->CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    interaction = &w->CreateGameObject("Managers").AddComponent<fpkit::InteractionManager>();
    // Keeps the test from capturing the pointer.
    interaction->lockPointer = false;
    box = &w->CreateGameObject("Box");
    box->transform().SetPosition({0.f, 0.f, 1.5f});
    box->AddComponent<engine::BoxCollider>();
    // The reach of 2 lies between the box positions used below, so distance alone decides the 1.5
    // and 6 cases.
    box->AddComponent<fpkit::Interactable>().interactionDistance = 2.f;
    button = &w->CreateGameObject("InteractBtn");
    button->SetActive(false);
  }
  CoreWorld w{2};
  fpkit::InteractionManager* interaction = nullptr;
  engine::GameObject* box = nullptr;
  engine::GameObject* button = nullptr;
};

TEST_F(InteractButtonTest, TheButtonFollowsWhatIsUnderTheCrosshair) {
  auto* ui = &w->CreateGameObject("UI").AddComponent<UIManager>();
  ui->InteractBtn = button;
  struct Case {
    float z;  // metres in front of the camera
    bool shown;
  };
  // Shown and hidden alternate, starting from a hidden button, so each case has to cause a change
  // and cannot pass on the previous state.
  const Case cases[] = {{1.5f, true}, {6.f, false}, {1.f, true}, {-2.f, false}};
  for (const Case& c : cases) {
    box->transform().SetPosition({0.f, 0.f, c.z});
    w.Step(2);
    EXPECT_EQ(button->activeSelf(), c.shown) << c.z;
  }
}

TEST_F(InteractButtonTest, WithoutARegisteredManagerTheButtonIsLeftAlone) {
  auto& holder = w->CreateGameObject("UI");
  holder.AddComponent<UIManager>().InteractBtn = button;
  w.Step(2);
  ASSERT_TRUE(button->activeSelf());
  engine::Destroy(holder);
  // Out of reach, the box would normally hide the button. With no registered manager to carry that
  // out, it stays as it was.
  box->transform().SetPosition({0.f, 0.f, 8.f});
  w.Step(3);
  EXPECT_TRUE(button->activeSelf());
}

class KitFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit = &w->CreateGameObject("Kit").AddComponent<fpkit::KitCore>();
    // A bare object stands in for the player, which is all the kit needs to start here.
    kit->SetPlayerFactory([](engine::World& world) { return &world.CreateGameObject("Player"); });
    ui = &w->CreateGameObject("UI").AddComponent<UIManager>();
  }
  CoreWorld w;
  fpkit::KitCore* kit = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(KitFlowTest, SpecialPlayShutsTheKitDownThenLoadsTheMiniGame) {
  ASSERT_TRUE(kit->StartUp());
  auto& m = w.manager();
  m.isFakeLoading = true;
  std::vector<bool> runningAtLoadStart;
  // Samples the kit at the moment loading begins, which fixes the order: shut down first, load
  // second. A check after the call could not tell the two apart.
  m.onLoadingStart.AddListener([&] { runningAtLoadStart.push_back(kit->isRunning()); });
  ui->SpecialPlayBTn();
  EXPECT_EQ(runningAtLoadStart, std::vector<bool>{false});
  EXPECT_EQ(m.sceneToLoad, 2);
  EXPECT_FALSE(m.isFakeLoading);
  EXPECT_GT(w.StepUntilIdle(), 0);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 2);
}

TEST_F(KitFlowTest, EnableIntilizationWaitsScaledTime) {
  struct Case {
    float scale;
    int framesBefore;  // frames of 0.25 s real time that pass without the kit for a 2 s wait
  };
  // The arithmetic is 2 s divided by 0.25 s times the scale: frame 8 at scale 1, frame 16 at 0.5.
  // At 0, ten real seconds pass without a start.
  const Case cases[] = {{1.f, 7}, {0.5f, 15}, {0.f, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    kit->ShutDown();
    engine::Time::SetTimeScale(c.scale);
    ui->EnableIntilization(2.f);
    w.Step(c.framesBefore, 0.25);
    EXPECT_FALSE(kit->isRunning());
    if (c.scale == 0.f) {
      // The wait cannot end at zero scale, so the pending routine is cancelled instead of being
      // left behind.
      ui->StopAllRoutines();
      continue;
    }
    w.Step(1, 0.25);
    EXPECT_TRUE(kit->isRunning());
  }
}

}  // namespace
}  // namespace core_test
