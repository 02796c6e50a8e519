/*
 * Drives the event components in a stepped world and checks which hooks fire, how often and in
 * what order. Where enabling matters, the component goes onto an inactive object, gets its
 * settings and listeners, and is activated last, because activation is what registers a listener,
 * starts a timer or reports an enabling. Timers and trigger volumes move on only when the world is
 * stepped, so their expected counts depend on the frames run before they are read.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/world/active_state_events.h"
#include "game/world/enable_disable_relay.h"
#include "game/world/timed_event.h"
#include "game/world/toggle_event.h"
#include "game/world/trigger_event.h"
#include "game/world/zenk_event.h"
#include "game/world/zenk_event_listener.h"
#include "game/world/zenk_trigger.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace world_test {
namespace {

using namespace ZENKTOOLS::Gameplay::EventSystem;

// Three listeners A, B, C registered in that order (so called C, B, A); `during` runs inside the
// response of the named listener, the first time only.
TEST(ZenkEventTest, ListenersMayDeregisterThemselvesAndOthersDuringAnInvoke) {
  // `actor` is the listener whose response disables those in `removes`; `firstCalls` is the order
  // heard during that same invoke and `secondCalls` the order in the next one.
  struct Case {
    const char* name;
    char actor;
    std::vector<char> removes;
    std::string firstCalls;
    std::string secondCalls;
  };
  // A listener removed before its turn is skipped at once: when C disables B, the first invoke
  // goes C, then A. One removed after its turn is missing only from the next invoke: A disabling C
  // still gives "CBA", then "BA".
  const Case cases[] = {
      {"nobody leaves", 'B', {}, "CBA", "CBA"},
      {"B leaves", 'B', {'B'}, "CBA", "CA"},
      {"C removes B, not yet called", 'C', {'B'}, "CA", "CA"},
      {"B removes itself and A", 'B', {'B', 'A'}, "CB", "C"},
      {"A removes C, already called", 'A', {'C'}, "CBA", "BA"},
      {"C removes everyone", 'C', {'A', 'B', 'C'}, "C", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldFixture f;
    ZenkEvent event;
    std::string calls;
    std::map<char, ZenkEventListener*> listeners;
    bool acted = false;
    for (char n : {'A', 'B', 'C'}) {
      // Activation registers the listener, so `zenkEvent` is set while the object is still
      // inactive, and the loop order fixes the registration order.
      engine::GameObject& o = f.Inactive(std::string(1, n));
      auto& l = o.AddComponent<ZenkEventListener>();
      l.zenkEvent = &event;
      l.response.AddListener([&, n] {
        calls += n;
        if (n != c.actor || acted) return;
        acted = true;
        for (char r : c.removes) listeners[r]->SetEnabled(false);
      });
      listeners[n] = &l;
      o.SetActive(true);
    }
    ASSERT_EQ(event.listenerCount(), 3u);
    event.Invoke();
    EXPECT_EQ(calls, c.firstCalls);
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, c.secondCalls);
  }
}

TEST(ZenkEventTest, RegisteringTwiceKeepsOneEntryAndOnlyEnabledListenersAnswer) {
  WorldFixture f;
  ZenkEvent event;
  engine::GameObject& o = f.Inactive("Listener");
  auto& l = o.AddComponent<ZenkEventListener>();
  l.zenkEvent = &event;
  int answers = 0;
  l.response.AddListener([&] { ++answers; });
  o.SetActive(true);
  // Activation has already registered this listener, so this second registration must leave the
  // count at one and give one answer per invoke.
  event.Register(&l);
  EXPECT_EQ(event.listenerCount(), 1u);
  event.Invoke();
  EXPECT_EQ(answers, 1);
  o.SetActive(false);
  event.Invoke();
  EXPECT_EQ(answers, 1);
  o.SetActive(true);
  event.Invoke();
  EXPECT_EQ(answers, 2);
  // A destroyed listener leaves the shared asset.
  engine::Destroy(o);
  f.w.Step();
  EXPECT_EQ(event.listenerCount(), 0u);
  event.Invoke();
  EXPECT_EQ(answers, 2);
}

// A player-tagged kinematic body walked through a trigger volume at the origin.
struct TriggerRig {
  explicit TriggerRig(const std::string& bodyTag) : f(0.02) {
    volume = &f.w.Make("Volume");
    volume->AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    body = &f.w.Make("Body");
    body->SetTag(bodyTag);
    body->transform().SetPosition({0, 0, -5});
    body->AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.5f));
    body->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  }
  // Into the volume for `frames` frames, then out again.
  void Visit(int frames = 3) {
    // This step runs with the body still outside, so the move to the origin is seen as an entry;
    // the two closing steps let the exit be reported before the caller counts.
    f.w.Step();
    body->transform().SetPosition({0, 0, 0});
    f.w.Step(frames);
    body->transform().SetPosition({0, 0, -5});
    f.w.Step(2);
  }
  WorldFixture f;
  engine::GameObject* volume = nullptr;
  engine::GameObject* body = nullptr;
};

TEST(ZenkTriggerTest, OneShotReportsTheWholeFirstVisitOnlyUntilReset) {
  struct Case {
    const char* name;
    bool once;
    const char* tag;
    int visitsReported;
  };
  const Case cases[] = {
      {"one-shot", true, "Player", 1},
      {"every visit", false, "Player", 3},
      {"other tag", false, "Enemy", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriggerRig rig(c.tag);
    auto& t = rig.volume->AddComponent<ZenkTrigger>();
    t.triggerOnce = c.once;
    t.targetTag = "Player";
    Recorder r;
    r.Listen(t.onTriggerEnter, "enter");
    r.Listen(t.onTriggerStay, "stay");
    r.Listen(t.onTriggerExit, "exit");
    // Three visits in a row: a one-shot reports the enter and exit of the first and is silent for
    // the other two, so its count is 1 where the repeating trigger has 3.
    for (int i = 0; i < 3; ++i) rig.Visit();
    EXPECT_EQ(r.Count("enter"), c.visitsReported);
    EXPECT_EQ(r.Count("exit"), c.visitsReported);
    EXPECT_GE(r.Count("stay"), c.visitsReported) << "stays while inside, also on a one-shot's first visit";
    if (c.visitsReported > 0) {
      EXPECT_EQ(r.calls.front(), "enter");
      EXPECT_EQ(r.calls.back(), "exit");
    }
    if (c.once) {
      t.ResetTrigger();
      rig.Visit();
      EXPECT_EQ(r.Count("enter"), 2) << "re-armed";
    }
  }
}

TEST(TriggerEventTest, OnlyThePlayerIsReported) {
  // The tag comparison is case-sensitive, so "player" counts for nothing; two visits giving 2 show
  // that this trigger keeps reporting after the first.
  for (auto [tag, expected] : {std::pair{"Player", 2}, {"Untagged", 0}, {"player", 0}}) {
    SCOPED_TRACE(tag);
    TriggerRig rig(tag);
    auto& t = rig.volume->AddComponent<vesk::TriggerEvent>();
    Recorder r;
    r.Listen(t.onTriggerEnter, "enter");
    r.Listen(t.onTriggerExit, "exit");
    rig.Visit();
    rig.Visit();
    EXPECT_EQ(r.Count("enter"), expected);
    EXPECT_EQ(r.Count("exit"), expected);
  }
}

TEST(TimedEventTest, FinishesAtItsTargetTimeAndPausesWithoutLosingTime) {
  WorldFixture f(0.1);
  engine::GameObject& o = f.Inactive("Timer");
  auto& t = o.AddComponent<TimedEvent>();
  t.targetTime = 1.f;
  Recorder r;
  r.Listen(t.onTimerStart, "start");
  r.Listen(t.onTimerFinished, "finished");
  o.SetActive(true);
  f.w.Step(3);
  EXPECT_TRUE(r.calls.empty()) << "without playOnAwake nothing starts";

  t.StartTimer();
  EXPECT_EQ(r.calls, std::vector<std::string>{"start"});
  // Frames last 0.1 s: four bring the timer to 0.4, the twenty while paused add nothing, five more
  // reach 0.9, and the next two pass the target of 1.
  f.w.Step(4);
  t.Pause();
  const float paused = t.currentTime;
  EXPECT_NEAR(paused, 0.4f, 1e-4);
  f.w.Step(20);
  EXPECT_FLOAT_EQ(t.currentTime, paused);
  t.Resume();
  f.w.Step(5);
  EXPECT_EQ(r.Count("finished"), 0);
  f.w.Step(2);
  EXPECT_EQ(r.Count("finished"), 1);
  EXPECT_FALSE(t.isTimerPlaying);
  EXPECT_GE(t.currentTime, 1.f) << "the elapsed time is kept";
  f.w.Step(10);
  EXPECT_EQ(r.Count("finished"), 1);
  // The timer has stopped but `currentTime` is still past the target, so asking again fires the
  // finished hook a second time.
  t.CheckForTimerCompletion();
  EXPECT_EQ(r.Count("finished"), 2) << "the test on demand works while idle";

  // Starting again begins from zero: had it carried on from the kept time, it would have finished
  // within these three frames and the count would not stay at 2.
  t.StartTimer();
  f.w.Step(3);
  t.Stop();
  EXPECT_EQ(t.currentTime, 0.f);
  EXPECT_FALSE(t.isTimerPlaying);
  f.w.Step(20);
  EXPECT_EQ(r.Count("finished"), 2);
}

TEST(TimedEventTest, PlayOnAwakeRestartsOnEveryEnablingAndZeroFinishesNextFrame) {
  WorldFixture f(0.1);
  engine::GameObject& o = f.Inactive("Timer");
  auto& t = o.AddComponent<TimedEvent>();
  t.playOnAwake = true;
  t.targetTime = 0.f;
  Recorder r;
  r.Listen(t.onTimerStart, "start");
  r.Listen(t.onTimerFinished, "finished");
  o.SetActive(true);
  // The start hook fires within `SetActive`, before any frame; a target of zero still needs one
  // step to finish.
  EXPECT_EQ(r.calls, std::vector<std::string>{"start"});
  f.w.Step();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"start", "finished"}));
  t.targetTime = 5.f;
  f.w.Step(3);
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(r.Count("start"), 2);
  EXPECT_EQ(t.currentTime, 0.f);
}

TEST(ToggleEventTest, TogglesAndOneShotsFireOnce) {
  struct Case {
    const char* name;
    bool startOn;
    bool once;
    std::vector<int> calls;  // -1: Toggle(), 0/1: Toggle(false/true)
    std::vector<std::string> hooks;
    bool endOn;
  };
  // Setting the state it already has still fires the hooks, as "set on twice" shows. In "one-shot
  // flip" the first call turns it on and uses up the shot, so the later three, `Toggle(false)`
  // among them, fire no hook and leave `isOn` true.
  const Case cases[] = {
      {"flip twice", false, false, {-1, -1}, {"toggle", "on", "toggle", "off"}, false},
      {"set on twice", false, false, {1, 1}, {"toggle", "on", "toggle", "on"}, true},
      {"set off from on", true, false, {0}, {"toggle", "off"}, false},
      {"one-shot flip", false, true, {-1, -1, 1, 0}, {"toggle", "on"}, true},
      {"one-shot set", true, true, {0, -1}, {"toggle", "off"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldFixture f;
    auto& t = f.w.Make("Toggle").AddComponent<ToggleEvent>();
    t.isOn = c.startOn;
    t.triggerOnce = c.once;
    Recorder r;
    r.Listen(t.onToggle, "toggle");
    r.Listen(t.onToggleOn, "on");
    r.Listen(t.onToggleOff, "off");
    for (int call : c.calls) {
      if (call < 0) t.Toggle();
      else t.Toggle(call == 1);
    }
    EXPECT_EQ(r.calls, c.hooks);
    EXPECT_EQ(t.isOn, c.endOn);
  }
}

// The on/off hook follows isOn as onToggle's handlers left it.
TEST(ToggleEventTest, TheOnOffChoiceReadsIsOnAfterTheToggleHook) {
  WorldFixture f;
  auto& t = f.w.Make("Toggle").AddComponent<ToggleEvent>();
  Recorder r;
  // `Toggle()` sets `isOn` to true before this handler runs; the handler puts it back to false, so
  // the off hook follows.
  t.onToggle.AddListener([&] { t.isOn = false; });
  r.Listen(t.onToggleOn, "on");
  r.Listen(t.onToggleOff, "off");
  t.Toggle();
  EXPECT_EQ(r.calls, std::vector<std::string>{"off"});
  t.Toggle(true);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"off", "on"})) << "the argument decides here";
}

// Member pointers let one body check both relays, whose hooks are named differently.
template <typename Relay>
void CheckRelay(engine::Hook<> Relay::*on, engine::Hook<> Relay::*off) {
  Recorder r;  // outlives the world, whose shutdown disables the relay once more
  WorldFixture f;
  engine::GameObject& parent = f.w.Make("Parent");
  engine::GameObject& o = f.Inactive("Relay", &parent);
  auto& relay = o.AddComponent<Relay>();
  r.Listen(relay.*on, "enabled");
  r.Listen(relay.*off, "disabled");
  o.SetActive(true);
  relay.SetEnabled(false);
  relay.SetEnabled(true);
  // The relay's own object stays marked active here; switching only its parent must still be
  // reported, which makes the last two of the five entries.
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"enabled", "disabled", "enabled", "disabled", "enabled"}));
}

TEST(RelayTest, BothRelaysReportEnablingAndDisabling) {
  CheckRelay<vesk::ActiveStateEvents>(&vesk::ActiveStateEvents::onEnableEvent, &vesk::ActiveStateEvents::onDisableEvent);
  CheckRelay<vesk::EnableDisableRelay>(&vesk::EnableDisableRelay::onObjectEnabled,
                                       &vesk::EnableDisableRelay::onObjectDisabled);
}

}  // namespace
}  // namespace world_test
