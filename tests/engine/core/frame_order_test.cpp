// One per-frame order, whatever happened before: scene load order, hierarchy pre-order, then
// component order, for OnPhysicsStep, OnStart, OnUpdate and OnLateUpdate.
#include "recorder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::GameObject;
using engine_tests::Events;
using engine_tests::Recorder;

// The names that ran `callback` in the last frame, in order.
std::vector<std::string> Ran(const std::string& callback) {
  std::vector<std::string> out;
  for (const std::string& e : Events())
    if (e.size() > callback.size() && e.ends_with("." + callback)) out.push_back(e.substr(0, e.size() - callback.size() - 1));
  return out;
}

class Second : public Recorder {
  VESK_TYPE(Second, Recorder)
};

struct FrameOrderTest : ::testing::Test {
  // A { A1 }, B (two recorders: B, then B's Second), C.
  FrameOrderTest() {
    engine::Register<Recorder>();
    engine::Register<Second>();
    a = &w.Make("A");
    a1 = &w.Make("A1", a);
    b = &w.Make("B");
    c = &w.Make("C");
    for (GameObject* o : {a, a1, b, c}) o->AddComponent<Recorder>();
    b->AddComponent<Second>();
    w.Step();
  }
  testing_support::TestWorld w{0.02};  // one physics step a frame
  GameObject *a = nullptr, *a1 = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(FrameOrderTest, TogglingSwitchesNothingInTheOrder) {
  // Recorder names are object names; A's child comes right after A in pre-order.
  const std::vector<std::string> preOrder = {"A", "A1", "B", "B", "C"};
  Recorder& bFirst = *b->GetComponent<Recorder>();
  Recorder& bSecond = *b->GetComponent<Second>();
  struct Case {
    const char* what;
    std::function<void()> toggle;  // in one frame; the next frame is compared
  };
  const Case cases[] = {
      {"disable and enable B's first recorder", [&] { bFirst.SetEnabled(false); bFirst.SetEnabled(true); }},
      {"disable and enable A", [&] { a->GetComponent<Recorder>()->SetEnabled(false); a->GetComponent<Recorder>()->SetEnabled(true); }},
      {"deactivate and activate A (with its child)", [&] { a->SetActive(false); a->SetActive(true); }},
      {"deactivate B now, activate it a frame later", [&] { b->SetActive(false); w.Step(); b->SetActive(true); }},
      {"disable both of B's, enable the second first", [&] {
         bFirst.SetEnabled(false);
         bSecond.SetEnabled(false);
         w.Step();
         bSecond.SetEnabled(true);
         bFirst.SetEnabled(true);
       }},
      {"enable in reverse order after a frame off", [&] {
         for (GameObject* o : {c, b, a1, a}) o->SetActive(false);
         w.Step();
         for (GameObject* o : {c, b, a1, a}) o->SetActive(true);
       }},
  };
  for (const Case& k : cases) {
    k.toggle();
    w.Step();  // re-enabled components that had started tick again from this frame
    Events().clear();
    w.Step();
    for (const char* callback : {"OnPhysicsStep", "OnUpdate", "OnLateUpdate"})
      EXPECT_EQ(Ran(callback), preOrder) << k.what << ": " << callback;
  }
}

TEST_F(FrameOrderTest, ComponentsEnabledInOneFrameStartInHierarchyOrder) {
  GameObject& late = w.Make("Late", a);  // A { A1, Late }
  std::vector<Recorder*> made;
  Events().clear();
  // Added in the reverse of their places.
  for (GameObject* o : {c, b, &late, a1, a}) {
    auto& r = o->AddComponent<Second>();
    r.SetEnabled(false);
    made.push_back(&r);
  }
  for (Recorder* r : made) r->SetEnabled(true);
  Events().clear();
  w.Step();
  EXPECT_EQ(Ran("OnStart"), (std::vector<std::string>{"A", "A1", "Late", "B", "C"}));
  EXPECT_EQ(Ran("OnUpdate"), (std::vector<std::string>{"A", "A", "A1", "A1", "Late", "B", "B", "B", "C", "C"}));
}

}  // namespace
