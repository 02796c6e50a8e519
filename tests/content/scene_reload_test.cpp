// The gameplay scene loaded again while it is open, through the panels' own buttons: Restart on
// the failed panel after the clown's catch, and Next on the finished panel after level 1. The new
// scene must start as cleanly as the first: the clown finds the player and the flashlight, the
// intro plays and hands control back, and no error is logged.
#include "content_world.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "game/core/vesk_scene_manager.h"
#include "game/enemy/killer_clown.h"
#include "game/levels/level.h"
#include "game/levels/levels_data.h"
#include "game/levels/vesk_level_manager.h"
#include "game/world/light_manager.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/kit_core.h"

#include <gtest/gtest.h>

namespace content_test {
namespace {

constexpr int kGameplay = 1;

class SceneReload : public ::testing::Test {
 protected:
  void Open(int difficulty) {
    w.store.SetInt("difficultyLevel", difficulty);
    ASSERT_TRUE(w.Open(kGameplay)) << w.failure;
    SkipIntro();
  }
  void SkipIntro() {
    w.Step(20);
    const engine::ClickResult skip = engine::UiScript(w.world).Click("/Canvas/Cutscene/Sequence/SkipButton");
    ASSERT_TRUE(skip) << skip.message;
    w.Step(2);
  }
  void Tap(const std::string& path) {
    const engine::ClickResult r = engine::UiScript(w.world).Click(path);
    ASSERT_TRUE(r) << r.message;
    w.Step();
  }
  engine::GameObject* Player() { return fpkit::KitCore::Instance()->player(); }
  vesk::KillerClown* Clown() { return w.world.FindObjectOfType<vesk::KillerClown>(); }
  // Steps until a gameplay scene other than `old` (its clown) is open; false after `seconds`.
  bool UntilReloaded(const vesk::KillerClown* old, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / ContentWorld::kFrame); ++i) {
      w.Step();
      const vesk::VeskSceneManager* m = vesk::VeskSceneManager::Instance();
      vesk::KillerClown* now = Clown();
      if (now && now != old && !(m && m->IsLoading()) && w.scenes->activeBuildIndex() == kGameplay) return true;
    }
    return false;
  }
  // The new scene plays as the first one did: the clown has the player and sized the light, the
  // intro runs and gives the player back with the flashlight on.
  void ExpectAFreshStart(int difficulty, float range) {
    w.Step(10);
    vesk::KillerClown* clown = Clown();
    ASSERT_NE(clown, nullptr);
    EXPECT_FALSE(clown->isPlayerDead);
    ASSERT_NE(clown->player.get(), nullptr) << "the clown found the player";
    EXPECT_EQ(&clown->player->gameObject(), Player());
    ASSERT_TRUE(w.Find("/Canvas/Cutscene/Sequence")) << "the intro plays again";
    SkipIntro();
    auto* light = w.world.FindObjectOfType<vesk::LightManager>();
    ASSERT_NE(light, nullptr) << "the flashlight is on after the intro";
    EXPECT_FLOAT_EQ(light->gameObject().GetComponent<engine::Light>()->range, range) << "sized for difficulty " << difficulty;
    EXPECT_TRUE(Player()->GetComponent<fpkit::FirstPersonController>()->enabled()) << "the player can move";
    EXPECT_TRUE(w.Find("/Controls/ControlsCanvas")) << "the on-screen controls are back";
    EXPECT_FALSE(w.Find("/Canvas/GameOver"));
    EXPECT_FALSE(w.Find("/Canvas/FailedPanel"));
    EXPECT_FALSE(w.Find("/Canvas/Blood0"));
    // He decides again: a few seconds of patrol move him.
    const glm::vec3 from = clown->transform().position();
    w.StepSeconds(3);
    EXPECT_GT(glm::distance(from, clown->transform().position()), 0.5f) << "the clown walks his ring";
  }

  ContentWorld w;
};

TEST_F(SceneReload, RestartAfterTheCatchStartsTheLevelAgain) {
  Open(4);
  vesk::KillerClown* clown = Clown();
  ASSERT_NE(clown, nullptr);
  const int next = (clown->currentWPIndex + 1) % static_cast<int>(clown->wP.size());
  Player()->transform().SetPosition(clown->wP[static_cast<std::size_t>(next)]->position() + glm::vec3(0, 0.05f, 0));
  for (int i = 0; i < 20 * 60 && !clown->isPlayerDead; ++i) w.Step();
  ASSERT_TRUE(clown->isPlayerDead) << "caught";
  w.StepSeconds(2.2 + 5.5);  // the attack, then the revive countdown runs out
  ASSERT_TRUE(w.Find("/Canvas/FailedPanel/RestartButton")) << "the failed panel";
  Tap("/Canvas/FailedPanel/RestartButton");
  ASSERT_TRUE(UntilReloaded(clown, 30)) << "the gameplay scene opened again";
  ExpectAFreshStart(4, 18.f);
  EXPECT_TRUE(w.Errors().empty()) << First(w.Errors());
}

TEST_F(SceneReload, NextLevelAfterLevelOneOpensLevelTwo) {
  Open(2);
  // Only the end of level 1 matters here (its chain is walked by the levels' own test): the
  // level reports its finish as its last objective does.
  w.Find("/Level01")->GetComponent<ZENKTOOLS::LevelManagement::Level>()->FinishLevel();
  w.Step(10);
  ASSERT_TRUE(w.Find("/Canvas/FinishedPanel/NextButton")) << "level 1 finished";
  const vesk::KillerClown* old = Clown();
  Tap("/Canvas/FinishedPanel/NextButton");
  ASSERT_TRUE(UntilReloaded(old, 30)) << "the gameplay scene opened again";
  auto* manager = w.world.FindObjectOfType<vesk::VeskLevelManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->levelsData->CurrentLevelIndex(), 1) << "level 2";
  ExpectAFreshStart(2, 36.f);
  EXPECT_TRUE(w.Errors().empty()) << First(w.Errors());
}

// A load while the intro holds the flashlight off (the player can neither pause nor be caught
// in time then, but any scene change during a cutscene goes this way): the kept player must not
// come into the next scene with its light off, where the clown cannot find it.
TEST_F(SceneReload, LoadingDuringTheIntroKeepsTheFlashlightForTheNextScene) {
  w.store.SetInt("difficultyLevel", 2);
  ASSERT_TRUE(w.Open(kGameplay)) << w.failure;
  w.Step(20);
  ASSERT_TRUE(w.Find("/Canvas/Cutscene/Sequence")) << "the intro plays";
  ASSERT_EQ(w.world.FindObjectOfType<vesk::LightManager>(), nullptr) << "with the light off";
  const vesk::KillerClown* old = Clown();
  vesk::VeskSceneManager::Instance()->LoadScene(kGameplay);
  ASSERT_TRUE(UntilReloaded(old, 30)) << "the gameplay scene opened again";
  ExpectAFreshStart(2, 36.f);
  EXPECT_TRUE(w.Errors().empty()) << First(w.Errors());
}

}  // namespace
}  // namespace content_test
