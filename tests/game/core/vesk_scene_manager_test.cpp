#include "core_world.h"
#include "engine/ui/slider.h"
#include "game/core/vesk_scene_loader.h"

#include <functional>
#include <string>
#include <vector>

namespace core_test {
namespace {

using vesk::VeskSceneManager;

class VeskSceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m = &w.manager();
    // The screen is inactive, so look it up through the manager's own object.
    screen = m->gameObject().FindChild("LoadingScreen");
    ASSERT_NE(screen, nullptr);
    bar = screen->FindChild("Bar")->GetComponent<engine::Slider>();
    m->onLoadingStart.AddListener([this] { journal.push_back("start"); });
    m->onLoadingFinished.AddListener([this] { journal.push_back("finished"); });
  }

  engine::GameObject* Panel(const char* name) { return w->Find("/Panels")->FindChild(name); }

  CoreWorld w;
  VeskSceneManager* m = nullptr;
  engine::GameObject* screen = nullptr;
  engine::Slider* bar = nullptr;
  std::vector<std::string> journal;
};

TEST_F(VeskSceneManagerTest, TheManagerIsKeptAcrossLoadsAndAppliesItsLoggingFlag) {
  EXPECT_EQ(&m->gameObject().scene(), &w->persistentScene());
  EXPECT_TRUE(engine::Log::enabled());  // the test menu turns logging on
  EXPECT_EQ(m->sceneToLoad, 1);
  EXPECT_FALSE(m->isFakeLoading);
  EXPECT_FALSE(m->IsLoading());
  EXPECT_FLOAT_EQ(std::get<float>(GetField(*m, "consistentLoadingSpeed")), 5.f);
  // Moving the manager out of the menu while it was being activated left no root behind.
  for (const char* root : {"ZenkSceneManager", "Panels", "Front"}) EXPECT_NE(w->Find(root), nullptr) << root;

  m->loggingEnabled = false;
  m->SetEnabled(false);
  m->SetEnabled(true);
  EXPECT_FALSE(engine::Log::enabled());
  engine::Log::Warning("unheard");
  engine::Log::SetEnabled(true);
  EXPECT_EQ(w.log().CountContaining({"unheard"}), 0);
}

// The staged swap always runs the simulated bar, one step per frame, whatever the frame time.
TEST_F(VeskSceneManagerTest, StagedLoadAtSpeedPointOneTakesTheSevenBarValues) {
  SetField(*m, "consistentLoadingSpeed", engine::Value(0.1f));
  auto* loader = screen->GetComponent<vesk::VeskSceneLoader>();
  loader->SetObjs();
  m->LoadObjects();
  const float expected[] = {0.1f, 0.28f, 0.496f, 0.6976f, 0.8488f, 0.9395f, 0.9819f};
  for (int step = 0; step < 7; ++step) {
    SCOPED_TRACE(step);
    EXPECT_NEAR(bar->value(), expected[step], 5e-4f);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_FALSE(Panel("Main")->activeSelf());  // swapped out at the request
    EXPECT_FALSE(Panel("Shop")->activeSelf());  // swapped in only at the end
    EXPECT_EQ(m->IsLoading(), step < 6);
    w.Step(1, 0.2 * (step + 1));  // frame times differ; the steps do not
  }
  EXPECT_TRUE(Panel("Shop")->activeSelf());
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_FALSE(m->IsLoading());
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "finished"}));
  EXPECT_EQ(w.scenes().activeBuildIndex(), 0);
}

TEST_F(VeskSceneManagerTest, StagedLoadAtTheDefaultSpeedSwapsOnTheNextFrameAndLeavesTheTimeScale) {
  engine::Time::SetTimeScale(0.25f);
  screen->GetComponent<vesk::VeskSceneLoader>()->SetObjs();
  m->LoadObjects();
  EXPECT_FLOAT_EQ(bar->value(), 1.f);
  EXPECT_FALSE(m->IsLoading());  // the first pass already passed the threshold
  EXPECT_FALSE(Panel("Shop")->activeSelf());
  w.Step();
  EXPECT_TRUE(Panel("Shop")->activeSelf());
  EXPECT_FALSE(Panel("Main")->activeSelf());
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
}

TEST_F(VeskSceneManagerTest, EmptyOrDestroyedEntriesOfAStagedSwapAreSkipped) {
  engine::GameObject& gone = w->CreateGameObject("Gone");
  const engine::Ref<engine::GameObject> destroyed(&gone);
  engine::Destroy(gone);
  m->objsToDeLoad = {engine::Ref<engine::GameObject>(), engine::Ref<engine::GameObject>(Panel("Main")), destroyed};
  m->objsToLoad = {destroyed, engine::Ref<engine::GameObject>(Panel("Shop")), engine::Ref<engine::GameObject>()};
  m->LoadObjects();
  w.Step();
  EXPECT_TRUE(Panel("Shop")->activeSelf());
  EXPECT_FALSE(Panel("Main")->activeSelf());
  EXPECT_FALSE(m->IsLoading());
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "finished"}));
  EXPECT_EQ(w.log().CountContaining({"threw"}), 0);
  // Later loads still run.
  m->LoadScene(1);
  EXPECT_NE(w.StepUntilIdle(), -1);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 1);
}

// Callers hand over their lists, not copies: what the lists hold when the swap runs counts.
TEST_F(VeskSceneManagerTest, SetObjsSharesTheLoadersLists) {
  auto* loader = screen->GetComponent<vesk::VeskSceneLoader>();
  loader->SetObjs();
  auto& extra = w->CreateGameObject("Extra");
  extra.SetActive(false);
  auto& drop = w->CreateGameObject("Drop");
  // The loader's lists are protected configuration; scenes (and this test) write them by name.
  const engine::FieldInfo* load = loader->GetType().FindField("objsToLoad");
  const engine::FieldInfo* deload = loader->GetType().FindField("objsToDeLoad");
  ASSERT_NE(load, nullptr);
  ASSERT_NE(deload, nullptr);
  using List = std::vector<engine::Ref<engine::GameObject>>;
  static_cast<List*>(load->address(static_cast<engine::Object*>(loader)))->push_back(extra);
  static_cast<List*>(deload->address(static_cast<engine::Object*>(loader)))->push_back(drop);
  m->LoadObjects();
  w.Step();
  EXPECT_TRUE(extra.activeSelf());
  EXPECT_TRUE(Panel("Shop")->activeSelf());
  EXPECT_FALSE(drop.activeSelf());
  EXPECT_FALSE(Panel("Main")->activeSelf());
}

TEST_F(VeskSceneManagerTest, OnceTheLoaderIsGoneTheSwapUsesTheListsAsTheyWereHandedOver) {
  auto& holder = w->CreateGameObject("Holder");
  auto& loader = holder.AddComponent<vesk::VeskSceneLoader>();
  auto& shown = w->CreateGameObject("Shown");
  shown.SetActive(false);
  const engine::FieldInfo* load = loader.GetType().FindField("objsToLoad");
  using List = std::vector<engine::Ref<engine::GameObject>>;
  auto* list = static_cast<List*>(load->address(static_cast<engine::Object*>(&loader)));
  list->push_back(shown);
  loader.SetObjs();
  engine::Destroy(holder);
  w.Step();  // the loader and its lists are gone now
  m->LoadObjects();
  w.Step();
  EXPECT_TRUE(shown.activeSelf());
}

// The staged swap never consults IsLoading, so it runs even during a scene load.
TEST_F(VeskSceneManagerTest, AStagedLoadIsNotDroppedDuringASceneLoad) {
  screen->GetComponent<vesk::VeskSceneLoader>()->SetObjs();
  m->LoadScene(1);
  m->isFakeLoading = true;
  screen->GetComponent<vesk::VeskSceneLoader>()->Load();
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "start"}));
  w.Step();
  EXPECT_TRUE(Panel("Shop")->activeSelf());
  for (int frame = 0; frame < 10; ++frame) w.Step();
  EXPECT_EQ(w.scenes().activeBuildIndex(), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "start", "finished", "finished"}));
}

// The scene load raises onLoadingStart before resetting the bar; the staged load after.
TEST_F(VeskSceneManagerTest, WhatTheBarShowsWhenLoadingStarts) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"scene load", [&] { m->LoadScene(2); }},
      {"staged load", [&] { m->LoadObjects(); }},
  };
  const float expected[] = {0.6f, 0.f};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].first);
    bar->SetValue(0.6f);
    float seen = -1.f;
    auto token = m->onLoadingStart.AddListener([&] { seen = bar->value(); });
    cases[i].second();
    m->onLoadingStart.RemoveListener(token);
    EXPECT_FLOAT_EQ(seen, expected[i]);
    EXPECT_GT(w.StepUntilIdle(), 0);
  }
}

TEST_F(VeskSceneManagerTest, ASceneLoadShowsTheBarAndSwitchesBehindTheScreen) {
  m->LoadScene(1);
  EXPECT_TRUE(m->IsLoading());
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(journal, std::vector<std::string>{"start"});
  std::vector<float> values;
  int frames = 0;
  while (m->IsLoading() && frames < 30) {
    w.Step();
    ++frames;
    values.push_back(bar->value());
  }
  EXPECT_FALSE(m->IsLoading());
  EXPECT_EQ(w.scenes().activeBuildIndex(), 1);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "finished"}));
  ASSERT_GE(values.size(), 2u);
  EXPECT_FLOAT_EQ(values.back(), 1.f);  // the real progress, ending full
  for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
}

TEST_F(VeskSceneManagerTest, RequestsDuringASceneLoadAreDropped) {
  auto* loader = screen->GetComponent<vesk::VeskSceneLoader>();
  const std::vector<std::pair<const char*, std::function<void()>>> requests = {
      {"LoadScene(2)", [&] { m->LoadScene(2); }},
      {"LoadScene()", [&] { m->sceneToLoad = 2; m->LoadScene(); }},
      {"LoadScene(name)", [&] { m->LoadScene(std::string("minigame")); }},
      {"RestartScene", [&] { loader->RestartScene(); }},
      {"LoadNextScene", [&] { loader->LoadNextScene(); }},
      {"Load", [&] { loader->Load(); }},
  };
  m->LoadScene(1);
  for (int frame = 0; m->IsLoading() && frame < 30; ++frame) {
    for (const auto& [name, request] : requests) request();
    w.Step();
  }
  EXPECT_EQ(w.scenes().activeBuildIndex(), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "finished"}));
  w.Step(5);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 1);
}

TEST_F(VeskSceneManagerTest, TheTimeScaleIsOneAfterEverySceneLoad) {
  struct Case {
    float scaleBefore;
    bool consistent;
    int target;
  };
  const Case cases[] = {{0.f, false, 1}, {0.f, true, 1}, {0.5f, false, 2}, {3.f, true, 0}, {0.f, false, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scaleBefore << " " << c.consistent << " " << c.target);
    SetField(*m, "useConsistentLoadingSpeed", engine::Value(c.consistent));
    SetField(*m, "consistentLoadingSpeed", engine::Value(0.3f));
    engine::Time::SetTimeScale(c.scaleBefore);
    m->LoadScene(c.target);
    EXPECT_GT(w.StepUntilIdle(), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  }
}

TEST_F(VeskSceneManagerTest, ConsistentSpeedHoldsTheSwitchUntilTheBarIsFull) {
  SetField(*m, "useConsistentLoadingSpeed", engine::Value(true));
  SetField(*m, "consistentLoadingSpeed", engine::Value(0.1f));
  m->LoadScene(2);
  // The scene is ready after two frames, but the bar needs seven steps to pass 0.98: the first
  // at the request, then one per frame, the seventh allowing the switch at the end of its frame.
  for (int step = 0; step < 5; ++step) {
    w.Step();
    EXPECT_EQ(w.scenes().activeBuildIndex(), 0) << step;
  }
  w.Step();
  EXPECT_EQ(w.scenes().activeBuildIndex(), 2);
  EXPECT_GT(w.StepUntilIdle(), 0);
  EXPECT_GT(bar->value(), VeskSceneManager::kThreshold);
}

TEST_F(VeskSceneManagerTest, LoadSceneByNameResolvesTheBuildIndex) {
  const std::pair<const char*, int> cases[] = {{"minigame", 2}, {"gameplay", 1}, {"menu", 0}};
  for (const auto& [name, index] : cases) {
    m->LoadScene(std::string(name));
    EXPECT_TRUE(m->IsLoading()) << name;
    EXPECT_GT(w.StepUntilIdle(), 0) << name;
    EXPECT_EQ(w.scenes().activeBuildIndex(), index) << name;
  }
}

// A load the engine cannot carry out ends like any other instead of leaving the manager
// "loading" for good, which would drop every later request.
TEST_F(VeskSceneManagerTest, AFailedOrRefusedLoadEndsAndLaterLoadsStillWork) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"unknown index", [&] { m->LoadScene(9); }},
      {"unknown name", [&] { m->LoadScene(std::string("nowhere")); }},
      {"scene with errors", [&] { m->LoadScene(3); }},
      {"replaced by a direct load", [&] { m->LoadScene(2); (void)w.scenes().LoadScene(0); }},
  };
  for (const auto& [name, start] : cases) {
    SCOPED_TRACE(name);
    journal.clear();
    engine::Time::SetTimeScale(0.f);
    start();
    if (m->IsLoading()) {
      EXPECT_GT(w.StepUntilIdle(), 0);
    }
    w.Step(2);
    EXPECT_EQ(w.scenes().activeBuildIndex(), 0);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "finished"}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  }
  m->LoadScene(2);
  EXPECT_GT(w.StepUntilIdle(), 0);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 2);
}

TEST_F(VeskSceneManagerTest, ACopyInALoadedSceneGivesWayWithTheWarning) {
  m->LoadScene(1);
  EXPECT_GT(w.StepUntilIdle(), 0);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 1);
  EXPECT_EQ(w.log().CountContaining({"Duplicate Instance of T has been Destroyed!"}), 1);
  EXPECT_EQ(w->Find("SecondManager"), nullptr);
  EXPECT_EQ(w->FindObjectsOfType<VeskSceneManager>().size(), 1u);
  EXPECT_EQ(VeskSceneManager::Instance(), m);
  // The copy's own flags changed nothing.
  EXPECT_TRUE(engine::Log::enabled());
  EXPECT_EQ(m->sceneToLoad, 1);
  // And the persistent one still loads.
  m->LoadScene(0);
  EXPECT_GT(w.StepUntilIdle(), 0);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 0);
}

// What a caller on the menu does: set the two fields and show the screen; the screen's own
// configuration then calls Load once.
TEST_F(VeskSceneManagerTest, ShowingTheLoadingScreenStartsThePreparedLoadOnce) {
  struct Case {
    bool fake;
    int sceneAfter;
  };
  const Case cases[] = {{true, 0}, {false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fake);
    journal.clear();
    m->isFakeLoading = c.fake;
    m->sceneToLoad = 1;
    m->ShowLoadingScreen(true);
    EXPECT_EQ(journal, std::vector<std::string>{"start"});
    EXPECT_GT(w.StepUntilIdle(), 0);
    w.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "finished"}));
    EXPECT_EQ(w.scenes().activeBuildIndex(), c.sceneAfter);
    EXPECT_FALSE(screen->activeSelf());
  }
}

TEST_F(VeskSceneManagerTest, ShowingTheScreenAgainWhileItIsUpStartsNothingMore) {
  m->isFakeLoading = false;
  m->sceneToLoad = 2;
  m->ShowLoadingScreen(true);
  m->ShowLoadingScreen(true);
  screen->GetComponent<vesk::VeskSceneLoader>()->ShowLoadingScreen(true);
  EXPECT_GT(w.StepUntilIdle(), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "finished"}));
  EXPECT_EQ(w.scenes().activeBuildIndex(), 2);
}

// The manager's own loads show the screen too; that must not start a second load over them.
TEST_F(VeskSceneManagerTest, TheManagersOwnLoadsDoNotRetriggerTheScreen) {
  m->isFakeLoading = true;  // left over from an earlier swap
  m->sceneToLoad = 2;
  m->LoadScene(2);
  EXPECT_EQ(journal, std::vector<std::string>{"start"});
  EXPECT_GT(w.StepUntilIdle(), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "finished"}));
  EXPECT_EQ(w.scenes().activeBuildIndex(), 2);

  journal.clear();
  m->LoadObjects();  // the staged load with the screen hidden
  w.Step(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "finished"}));
}

TEST(VeskSceneManagerInstanceTest, NoInstanceLogsTheErrorAndForwardersFail) {
  CoreWorld w(2);  // the mini-game scene has no manager
  EXPECT_EQ(VeskSceneManager::Instance(), nullptr);
  EXPECT_EQ(w.log().CountContaining({"There is No Instance Available of type: VeskSceneManager !"}), 1);
  auto& o = w->CreateGameObject("Loader");
  auto* loader = &o.AddComponent<vesk::VeskSceneLoader>();
  EXPECT_THROW(loader->Load(), engine::MissingReference);
  w.Step(3);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 2);
}

TEST(VeskSceneManagerInstanceTest, WithDestroyOnLoadTheManagerStaysInItsScene) {
  CoreWorld w(2);
  auto& o = w->CreateGameObject("Local");
  o.SetActive(false);
  auto& local = o.AddComponent<VeskSceneManager>();
  SetField(local, "destroyOnLoad", engine::Value(true));
  o.SetActive(true);
  EXPECT_EQ(VeskSceneManager::Instance(), &local);
  EXPECT_EQ(&o.scene(), w.scenes().GetActiveScene());
  (void)w.scenes().LoadScene(2);
  w.Step();
  EXPECT_EQ(w->Find("Local"), nullptr);
}

TEST(VeskSceneManagerInstanceTest, AnInstanceFromAnEndedWorldIsNeverHandedOut) {
  {
    CoreWorld first;
    ASSERT_NE(VeskSceneManager::Instance(), nullptr);
  }
  CoreWorld second(2);
  EXPECT_EQ(VeskSceneManager::Instance(), nullptr);
  auto& o = second->CreateGameObject("Late");
  auto* late = &o.AddComponent<VeskSceneManager>();
  EXPECT_EQ(VeskSceneManager::Instance(), late);
  EXPECT_EQ(&o.scene(), &second->persistentScene());
}

}  // namespace
}  // namespace core_test
