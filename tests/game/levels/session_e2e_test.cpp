// A whole session on the test scenes, driven only through clicks and scene hooks: a level is
// picked on the menu, played, finished, the next one played, and the menu shows the progress,
// also after a restart of the program on the same device store.
#include "engine/app/analytics_recorder.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "levels_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace levels_test {
namespace {

std::string LevelPath(int slot) { return "/Canvas/LevelPanel/Grid/Slot" + std::to_string(slot) + "/Level"; }

bool Pressable(const LevelsWorld& w, int slot) {
  engine::GameObject* o = w.Find(LevelPath(slot));
  return o && o->GetComponent<engine::Button>()->interactable() && !o->FindChild("Lock")->activeSelf();
}

// One tap, then the frame that delivers it.
void Tap(LevelsWorld& w, const std::string& path) {
  const engine::ClickResult r = engine::UiScript(w.world).Click(path);
  ASSERT_TRUE(r) << r.message;
  w.Step();
}

TEST(SessionEndToEnd, PickPlayFinishGoOnReturnAndRestart) {
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  engine::AnalyticsRecorder analytics;
  auto w = std::make_unique<LevelsWorld>(store);
  ASSERT_TRUE(w->Open(0)) << w->failure;
  EXPECT_TRUE(Pressable(*w, 0));
  EXPECT_FALSE(Pressable(*w, 1));

  // The menu: the first level; its loading screen starts the load of the gameplay scene.
  Tap(*w, LevelPath(0));
  EXPECT_TRUE(w->Find("/SceneManager/LoadingCanvas/LoadingScreen")) << "the loading screen is up";
  ASSERT_TRUE(w->FinishLoading());
  ASSERT_EQ(w->ActiveIndex(), 1);
  EXPECT_FALSE(w->Find("/SceneManager/LoadingCanvas/LoadingScreen")) << "and down again";
  EXPECT_EQ(analytics.events(), std::vector<std::string>{"Level 1 Started"});
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(w->log().CountContaining({"Duplicate Instance of T has been Destroyed!"}), 1)
      << "the gameplay scene's copy of the scene manager gave way";

  // The level's own button finishes it; the finished panel shows the level.
  Tap(*w, "/LevelA/LevelCanvas/FinishButton");
  EXPECT_EQ(analytics.events().back(), "Level 1 Finished");
  ASSERT_TRUE(w->Find("/Canvas/FinishedPanel"));
  EXPECT_EQ(w->Find("/Canvas/FinishedPanel/Title")->GetComponent<engine::Text>()->text(), "Level 1");

  // On to the second level, in the same gameplay scene loaded afresh.
  Tap(*w, "/Canvas/FinishedPanel/NextButton");
  ASSERT_TRUE(w->FinishLoading());
  ASSERT_EQ(w->ActiveIndex(), 1);
  EXPECT_NE(w->Find("/LevelB"), nullptr);
  EXPECT_EQ(analytics.events().back(), "Level 2 Started");

  // Back to the menu from the middle of the second level.
  Tap(*w, "/Canvas/ExitButton");
  ASSERT_TRUE(w->FinishLoading());
  ASSERT_EQ(w->ActiveIndex(), 0);
  EXPECT_TRUE(Pressable(*w, 1)) << "the second level is open now";
  EXPECT_FALSE(Pressable(*w, 2));
  EXPECT_EQ(analytics.events(), (std::vector<std::string>{"Level 1 Started", "Level 1 Finished", "Level 2 Started"}));
  EXPECT_TRUE(w->Errors().empty()) << w->Errors().front();

  // A restart of the program: a new world on the same device store.
  w.reset();
  w = std::make_unique<LevelsWorld>(store);
  ASSERT_TRUE(w->Open(0)) << w->failure;
  EXPECT_EQ(w->Levels().CurrentLevelIndex(), 0) << "the current level is not saved";
  EXPECT_TRUE(Pressable(*w, 0));
  EXPECT_TRUE(Pressable(*w, 1)) << "still open after the restart";
  EXPECT_FALSE(Pressable(*w, 2));
  EXPECT_TRUE(w->Levels().Levels()[0].HasCompleted());

  // And the second level can be played straight away.
  Tap(*w, LevelPath(1));
  ASSERT_TRUE(w->FinishLoading());
  EXPECT_EQ(w->ActiveIndex(), 1);
  EXPECT_EQ(analytics.events().back(), "Level 2 Started");
  EXPECT_TRUE(w->Errors().empty()) << w->Errors().front();
}

}  // namespace
}  // namespace levels_test
