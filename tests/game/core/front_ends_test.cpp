/*
 * Exercises the small components that buttons and scenes use to reach scene loading, quitting,
 * links and the time scale, each in a fresh world built on the test scenes. Tests that need no
 * scene pass -1; the others start from the menu and use the objects it holds. Requests go in
 * through a component, frames are then stepped until the load settles, and the active build index
 * shows where it ended. Two loading managers appear here, each with its own instance and loading
 * state. Time scale, quit flag and link opener are process-wide, so tests set them explicitly.
 */
#include "core_world.h"
#include "engine/app/application.h"
#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "game/core/dont_destroy_on_load.h"
#include "game/core/exit_game.h"
#include "game/core/open_url.h"
#include "game/core/scene_handler.h"
#include "game/core/scene_loader.h"
#include "game/core/time_scale_changer.h"
#include "game/core/ui_manager.h"
#include "game/core/vesk_core.h"
#include "game/core/vesk_loading_screen_starter.h"
#include "game/core/vesk_scene_loader.h"
#include "game/core/zenk_scene_manager.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace core_test {
namespace {

using ZENKTOOLS::LevelManagement::ZenkSceneManager;
using ZENKTOOLS::Utils::MiniComponents::ExitGame;
using ZENKTOOLS::Utils::MiniComponents::LevelManagement::SceneLoader;
using ZENKTOOLS::Utils::MiniComponents::Misc::TimeScaleChanger;

TEST(GameCoreRegistryTest, EveryComponentIsRegisteredUnderItsOwnName) {
  // Passing -1 installs the runtime and registers the types but loads no scene.
  CoreWorld w(-1);
  // Scene data refers to components by these strings, so renaming one breaks scenes that use it.
  // The lookup has to return the very same type object, not merely one with an equal name.
  const std::pair<const char*, const engine::TypeInfo*> types[] = {
      {"VeskSceneManager", &vesk::VeskSceneManager::StaticType()},
      {"ZenkSceneManager", &ZenkSceneManager::StaticType()},
      {"Singleton<VeskSceneManager>", &ZENKTOOLS::Core::Singleton<vesk::VeskSceneManager>::StaticType()},
      {"VeskSceneLoader", &vesk::VeskSceneLoader::StaticType()},
      {"SceneLoader", &SceneLoader::StaticType()},
      {"SceneHandler", &vesk::SceneHandler::StaticType()},
      {"ExitGame", &ExitGame::StaticType()},
      {"TimeScaleChanger", &TimeScaleChanger::StaticType()},
      {"OpenURL", &vesk::OpenURL::StaticType()},
      {"DontDestroyOnLOAD", &vesk::DontDestroyOnLOAD::StaticType()},
      {"VeskCore", &vesk::VeskCore::StaticType()},
      {"UIManager", &vesk::UIManager::StaticType()},
      {"VeskLoadingScreenStarter", &vesk::VeskLoadingScreenStarter::StaticType()},
  };
  for (const auto& [name, type] : types) EXPECT_EQ(engine::TypeRegistry::Instance().Find(name), type) << name;
  const auto& m = vesk::VeskSceneManager::StaticType();
  // These members are looked up by string at run time, so a missing registration would not show up
  // as a compile error.
  for (const char* field : {"isFakeLoading", "loggingEnabled", "sceneToLoad", "objsToLoad", "objsToDeLoad",
                            "progressBar", "loadingScreen", "useConsistentLoadingSpeed", "consistentLoadingSpeed",
                            "onLoadingStart", "onLoadingFinished", "loadingTime", "destroyOnLoad"})
    EXPECT_NE(m.FindField(field), nullptr) << field;
  for (const char* method : {"LoadScene", "ShowLoadingScreen", "LoadObjects"})
    EXPECT_NE(m.FindMethod(method), nullptr) << method;
  for (const char* routine : {"LoadSceneRoutine", "LoadObjsRoutine"}) EXPECT_NE(m.FindRoutine(routine), nullptr);
  // Scenes choose the LoadScene form by its argument.
  using engine::ArgKind;
  const std::pair<const engine::TypeInfo*, std::vector<ArgKind>> loadForms[] = {
      {&m, {ArgKind::None, ArgKind::Int}},
      {&ZenkSceneManager::StaticType(), {ArgKind::Int, ArgKind::String}},
      {&vesk::SceneHandler::StaticType(), {ArgKind::Int, ArgKind::String}},
  };
  for (const auto& [type, kinds] : loadForms) {
    std::vector<ArgKind> found;
    for (const engine::MethodInfo* overload : type->FindOverloads("LoadScene")) found.push_back(overload->arg);
    // The vectors are compared in order, so registering the overloads in another sequence, or
    // adding one, fails here as well.
    EXPECT_EQ(found, kinds) << type->name;
  }
  EXPECT_NE(engine::TypeRegistry::Instance().FindEnum("SceneType"), nullptr);
}

TEST(TimeScaleChangerTest, ClampsIntoZeroToOne) {
  CoreWorld w(-1);
  auto* changer = &w->CreateGameObject("T").AddComponent<TimeScaleChanger>();
  // NaN compares false with everything, so a clamp written with plain comparisons could let it
  // through; it has to end at 0.
  const std::pair<float, float> cases[] = {
      {2.5f, 1.f}, {-1.f, 0.f}, {0.3f, 0.3f}, {1.f, 1.f}, {0.f, 0.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
  for (const auto& [given, expected] : cases) {
    // Starts from 0.7, a value that no case expects, so a call that changed nothing cannot pass.
    engine::Time::SetTimeScale(0.7f);
    changer->SetTimeScale(given);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), expected) << given;
  }
}

TEST(MiniComponentsTest, ExitQuitsAndOpenUrlOpensWhatTheCallerGives) {
  CoreWorld w(-1);
  auto& o = w->CreateGameObject("Buttons");
  // The quit request outlives a world, so it is cleared before the check and again after it, for
  // the tests that follow.
  engine::Application::ResetQuit();
  o.AddComponent<ExitGame>().Exit();
  EXPECT_TRUE(engine::Application::quitRequested());
  engine::Application::ResetQuit();

  std::vector<std::string> opened;
  engine::Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  auto* open = &o.AddComponent<vesk::OpenURL>();
  open->LoadURL("https://example.org/more-games");
  open->LoadURL("file:///etc/passwd");  // refused by the engine, logged
  // The opener captures a local vector by reference, so it must be removed before this test
  // returns.
  engine::Application::SetUrlOpener({});
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/more-games"});
}

TEST(VeskSceneLoaderTest, SettersReachTheManager) {
  CoreWorld w;
  auto& m = w.manager();
  auto* loader = &w->CreateGameObject("Front").AddComponent<vesk::VeskSceneLoader>();
  loader->SetFakeLoadingStatus(true);
  loader->SetLoadSceneIndex(2);
  EXPECT_TRUE(m.isFakeLoading);
  EXPECT_EQ(m.sceneToLoad, 2);
  // With isFakeLoading the staged load runs and sceneToLoad is ignored.
  loader->Load();
  // Enough frames for a staged load to finish; the active scene is still the menu although
  // sceneToLoad names 2.
  w.Step(3);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 0);
  loader->SetFakeLoadingStatus(false);
  loader->Load();
  // The same Load call now takes the other branch, and the index stored earlier decides the
  // target.
  EXPECT_GT(w.StepUntilIdle(), 0);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 2);
}

TEST(VeskSceneLoaderTest, RestartAndNextAreRelativeToTheActiveScene) {
  CoreWorld w;
  // This loader sits under the persistent manager, so the pointer stays valid while the scenes
  // change beneath it. The screen starts hidden, hence the lookup through its parent.
  auto* loader = w.manager().gameObject().FindChild("LoadingScreen")->GetComponent<vesk::VeskSceneLoader>();
  loader->LoadNextScene();
  EXPECT_GT(w.StepUntilIdle(), 0);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 1);
  loader->LoadNextScene();
  EXPECT_GT(w.StepUntilIdle(), 0);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 2);
  auto* mini = w->Find("Mini");
  loader->RestartScene();
  EXPECT_GT(w.StepUntilIdle(), 0);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 2);
  EXPECT_NE(w->Find("Mini"), mini);  // a fresh copy of the scene
}

// Each load of a scene holding one keeps one more copy: no duplicate check.
TEST(DontDestroyOnLoadTest, LoadingTheSceneTwiceKeepsTwoCopies) {
  CoreWorld w;
  // Scene 1 holds the kept object. Going through 2 in between makes the last step a real second
  // load: one copy after the first visit, two after the last.
  for (int target : {1, 2, 1}) {
    w.manager().LoadScene(target);
    EXPECT_GT(w.StepUntilIdle(), 0);
    w.Step();
  }
  int kept = 0;
  // Walks the persistent roots because the copies share a name, and a lookup by name would return
  // just one of them.
  for (const auto& root : w->persistentScene().roots()) kept += root->name() == "Keeper" ? 1 : 0;
  EXPECT_EQ(kept, 2);
}

// Gathers the menu's handler and the panels it switches. These are plain pointers into the menu
// scene, so they may be used only until that scene is left.
class SceneHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    front = w->Find("Front");
    handler = front->GetComponent<vesk::SceneHandler>();
    panel = front->FindChild("Panel");
    faked = front->FindChild("Faked");
    secret = front->FindChild("Secret");
  }
  CoreWorld w;
  engine::GameObject* front = nullptr;
  vesk::SceneHandler* handler = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* faked = nullptr;
  engine::GameObject* secret = nullptr;
};

TEST_F(SceneHandlerTest, LoadsBehindItsPanelAndAllowsTheSwitchOnceTheFillShowsNinetyPercent) {
  // A tracking reference, since the image dies with its scene while the loop below is still
  // running; it then tests false.
  engine::Ref<engine::Image> item = panel->FindChild("Item")->GetComponent<engine::Image>();
  handler->LoadScene(std::string("minigame"));
  EXPECT_TRUE(panel->activeSelf());
  // Frame 1 reads the scene, frame 2 builds it (progress 0.9) with the switch still held back;
  // frame 3 shows 0.9 on the bar, allows the switch, and the scene changes at its end.
  std::vector<float> fills;
  int frames = 0;
  // The frame cap turns a load that never finishes into a failed check instead of an endless loop.
  while (w.scenes().activeBuildIndex() == 0 && frames < 10) {
    w.Step();
    ++frames;
    if (item) fills.push_back(item->fillAmount());
  }
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 2);
  // Three frames give two values: by the time the third could be read, the image has gone with its
  // scene.
  EXPECT_EQ(fills, (std::vector<float>{0.f, 0.1f}));
  EXPECT_EQ(w->Find("Front"), nullptr);  // the handler and its panel went with their scene
}

TEST_F(SceneHandlerTest, TheTimedRevealWaitsScaledTime) {
  struct Case {
    float scale;
    int framesHidden;  // frames of 0.25 s real time before the reveal of a 2 s wait
  };
  // At scale 1 a frame adds 0.25 s, so the eighth completes 2 s and seven stay hidden. At 0.5 it
  // adds 0.125 s, so the sixteenth does. At 0 the wait stands still, and 20 is simply a long look.
  const Case cases[] = {{1.f, 7}, {0.5f, 15}, {0.f, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    // Undoes the previous case's reveal, so each case starts from the same picture.
    secret->SetActive(false);
    panel->SetActive(true);
    engine::Time::SetTimeScale(c.scale);
    handler->LoadSceneObject(secret);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(faked->activeSelf());
    for (int frame = 0; frame < c.framesHidden; ++frame) {
      w.Step(1, 0.25);
      EXPECT_FALSE(secret->activeSelf()) << frame;
    }
    if (c.scale == 0.f) {
      // Once time runs again the full eight frames are still needed, which shows that the stopped
      // frames counted for nothing.
      engine::Time::SetTimeScale(1.f);
      w.Step(7, 0.25);
      EXPECT_FALSE(secret->activeSelf());
    }
    w.Step(1, 0.25);
    EXPECT_TRUE(secret->activeSelf());
    EXPECT_FALSE(faked->activeSelf());
  }
}

// Finds the second manager through its static accessor and its screen through the parent. The
// assertion ends set-up early if the manager is missing, before the pointer is used.
class ZenkSceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zm = ZenkSceneManager::Instance();
    ASSERT_NE(zm, nullptr);
    screen = zm->gameObject().FindChild("Screen");
    fill = screen->FindChild("Fill")->GetComponent<engine::Image>();
  }
  CoreWorld w;
  ZenkSceneManager* zm = nullptr;
  engine::GameObject* screen = nullptr;
  engine::Image* fill = nullptr;
};

TEST_F(ZenkSceneManagerTest, IsASeparateKeptInstanceAndDropsRequestsWhileLoading) {
  EXPECT_NE(static_cast<void*>(zm), static_cast<void*>(&w.manager()));
  EXPECT_EQ(&zm->gameObject().scene(), &w->persistentScene());
  auto* forwarder = w->Find("Front")->GetComponent<SceneLoader>();
  forwarder->LoadScene(1);
  EXPECT_TRUE(zm->IsLoading());
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_FALSE(w.manager().IsLoading());
  // A value other than 1 is needed here: a manager that reset the scale after loading would be
  // caught by the last check.
  engine::Time::SetTimeScale(0.5f);
  for (int frame = 0; frame < 30 && zm->IsLoading(); ++frame) {
    // Asks for another scene in each frame of the load. Ending in scene 1 shows that these
    // requests were dropped and not queued.
    zm->LoadScene(2);
    w.Step();
  }
  EXPECT_FALSE(zm->IsLoading());
  EXPECT_EQ(w.scenes().activeBuildIndex(), 1);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);  // left alone
}

TEST_F(ZenkSceneManagerTest, TheSimulatedFillFollowsScaledTimeAndStandsStillAtZero) {
  SetField(*zm, "useConsistentLoadingSpeed", engine::Value(true));
  SetField(*zm, "consistentLoadingSpeed", engine::Value(2.f));
  engine::Time::SetTimeScale(0.f);
  zm->LoadScene(2);
  // Ten frames are more than the scene itself needs to get ready, so what holds back the switch is
  // the simulated bar, frozen at zero scale.
  w.Step(10);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.f);
  EXPECT_TRUE(zm->IsLoading());
  EXPECT_EQ(w.scenes().activeBuildIndex(), 0);
  engine::Time::SetTimeScale(1.f);
  w.Step(1, 0.25);  // t = 2 * 0.25: half the gap
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
  for (int frame = 0; frame < 30 && zm->IsLoading(); ++frame) w.Step(1, 0.25);
  EXPECT_FALSE(zm->IsLoading());
  EXPECT_EQ(w.scenes().activeBuildIndex(), 2);
}

TEST_F(ZenkSceneManagerTest, RestartAndNextAndAFailedLoad) {
  auto* forwarder = w->Find("Front")->GetComponent<SceneLoader>();
  forwarder->LoadNextScene();
  for (int frame = 0; frame < 30 && zm->IsLoading(); ++frame) w.Step();
  EXPECT_EQ(w.scenes().activeBuildIndex(), 1);
  zm->LoadScene(3);  // the broken scene
  for (int frame = 0; frame < 30 && zm->IsLoading(); ++frame) w.Step();
  // The loading state has to clear after a failure too; otherwise the request by name below would
  // be dropped.
  EXPECT_FALSE(zm->IsLoading());
  EXPECT_EQ(w.scenes().activeBuildIndex(), 1);
  zm->LoadScene(std::string("menu"));
  for (int frame = 0; frame < 30 && zm->IsLoading(); ++frame) w.Step();
  EXPECT_EQ(w.scenes().activeBuildIndex(), 0);
}

}  // namespace
}  // namespace core_test
