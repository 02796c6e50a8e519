// The whole mini-game through input only, as a player meets it: the kit runs on the menu, the
// special play button leaves for the race, the start button starts the doll; the runner moves
// while the doll sings and lets go of the stick before the song ends, reaches the finish and
// wins; retry reloads the race, where moving on red loses; back restarts the kit and returns to
// the gameplay scene.
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/core/vesk_scene_manager.h"
#include "game/core/world_lookup.h"
#include "kits/fpkit/first_person_controller.h"
#include "minigame_world.h"

#include <string>

namespace minigame_test {
namespace {

bool Loaded(MiniWorld& w) {
  return w.StepUntil([] {
    auto* m = vesk::WorldLookup::FirstActive<vesk::VeskSceneManager>();
    return m && !m->IsLoading();
  });
}

// What the player hears: the song's time left at its pitch, in seconds.
double SongLeft(MiniWorld& w) {
  engine::AudioSource* song = w.Sound("enem");
  if (!song || !song->isPlaying()) return 0;
  return (song->clip->length() - song->time()) / song->pitch();
}

TEST(MiniGameEndToEnd, RaceWinRetryLoseAndBackToPlay) {
  MiniWorld w;
  ASSERT_TRUE(w.Open(kMenu));
  w.Tap("/Canvas/PlayButton");
  ASSERT_NE(w->FindObjectOfType<fpkit::FirstPersonController>(), nullptr) << "the kit runs on the menu";

  // The special play button: the kit goes, the race comes.
  w.Tap("/Canvas/SpecialButton");
  ASSERT_TRUE(Loaded(w));
  ASSERT_EQ(w.scenes().activeBuildIndex(), kRace);
  EXPECT_EQ(w->FindObjectOfType<fpkit::FirstPersonController>(), nullptr) << "shut down for the mini-game";
  w.Step();
  EXPECT_TRUE(w.Playing("start"));
  EXPECT_TRUE(w.Active("/Canvas/StartPanel"));
  engine::GameObject* bank = &vesk::SoundManager::instance->gameObject();
  const float startZ = w.Runner().transform().position().z;
  w.Step(30);
  EXPECT_EQ(w.Runner().transform().position().z, startZ) << "nothing moves before the start";

  w.Tap("/Canvas/StartPanel/StartButton");
  EXPECT_TRUE(w.Active("/Canvas/GameplayPanel"));
  EXPECT_TRUE(w.Playing("click"));
  EXPECT_TRUE(w.Active("/Lamps/Green"));
  EXPECT_TRUE(w.Playing("enem"));

  // Run while it sings; stand still from just before the song ends until the green lamp is back.
  int reds = 0;
  bool wasRed = false;
  ASSERT_TRUE(w.StepUntil(
      [&] {
        const bool red = w.Active("/Lamps/Red");
        if (red && !wasRed) ++reds;
        wasRed = red;
        const bool go = w.Active("/Lamps/Green") && !red && SongLeft(w) > 0.25;
        w.Stick(go ? glm::vec2(0, 1) : glm::vec2(0, 0));
        return w.Runner().win || w.Runner().die;
      },
      40));
  w.Stick({0, 0});
  EXPECT_TRUE(w.Runner().win);
  EXPECT_FALSE(w.Runner().die);
  EXPECT_GE(reds, 1) << "it stood still through a red light";
  EXPECT_TRUE(w.Playing("win"));
  EXPECT_TRUE(w.Active("/WinEffect"));
  ASSERT_TRUE(w.StepUntil([&] { return w.Active("/Canvas/WinPanel"); }, 8));
  EXPECT_FALSE(w.Active("/Canvas/LosePanel"));
  const float timeLeft = w.Ui().t;
  EXPECT_LT(timeLeft, 65.f);

  // Retry: the race again, from the start, with the same sound bank.
  w.Tap("/Canvas/WinPanel/RetryButton");
  EXPECT_FALSE(w.Playing("enem"));
  EXPECT_FALSE(w.Playing("search"));
  w.Step();
  ASSERT_EQ(w.scenes().activeBuildIndex(), kRace);
  EXPECT_TRUE(w.Active("/Canvas/StartPanel"));
  EXPECT_FALSE(w.Active("/Canvas/WinPanel"));
  EXPECT_EQ(w.Doll().i, 0);
  EXPECT_FLOAT_EQ(w.Doll().a, 1.f);
  EXPECT_FLOAT_EQ(w.Ui().t, 65.f);
  EXPECT_FALSE(w.Runner().GmRun);
  EXPECT_EQ(w.Contestants().size(), 10u);
  EXPECT_EQ(&vesk::SoundManager::instance->gameObject(), bank) << "the first bank stays; the reloaded one gave way";

  // This time the runner moves on red.
  w.Tap("/Canvas/StartPanel/StartButton");
  ASSERT_TRUE(w.StepUntil([&] { return w.Active("/Lamps/Red"); }, 10));
  w.Stick({0.4f, 0.6f});
  w.Step(3);
  w.Stick({0, 0});
  EXPECT_TRUE(w.Runner().die);
  ASSERT_TRUE(w.StepUntil([&] { return w.Active("/Canvas/LosePanel"); }, 7));
  EXPECT_FALSE(w.Active("/Canvas/WinPanel"));

  // Back: the kit starts again here, where no core is left, and the gameplay scene loads.
  w.Tap("/Canvas/LosePanel/BackButton");
  ASSERT_NE(w->FindObjectOfType<fpkit::FirstPersonController>(), nullptr) << "the kit was restarted";
  ASSERT_TRUE(Loaded(w));
  ASSERT_EQ(w.scenes().activeBuildIndex(), kGameplay);
  auto* player = w->FindObjectOfType<fpkit::FirstPersonController>();
  ASSERT_NE(player, nullptr);
  const glm::vec3 at = player->transform().position();
  EXPECT_NEAR(glm::distance(glm::vec2(at.x, at.z), glm::vec2(3, 4)), 0.f, 1e-3f) << "on the gameplay scene's start point";
  EXPECT_NEAR(at.y, 1.f, 0.1f) << "settling under gravity";
  EXPECT_EQ(w->FindObjectsOfType<fpkit::FirstPersonController>().size(), 1u);
  EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
}

}  // namespace
}  // namespace minigame_test
