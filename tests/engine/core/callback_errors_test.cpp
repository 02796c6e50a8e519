// A callback that switches itself off and then throws ("hide the panel, then use a reference")
// is logged like any other error.
#include "engine/core/routine.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class SelfOff : public engine::Behaviour {
  VESK_TYPE(SelfOff, engine::Behaviour)
 public:
  std::string when;  // the callback that fails: OnUpdate, OnLateUpdate, OnPhysicsStep or routine
  std::string how;   // what it does first: deactivate, disable or destroy

  void OnStart() override {
    if (when == "routine") StartRoutine(Step());
  }
  void OnUpdate() override { Maybe("OnUpdate"); }
  void OnLateUpdate() override { Maybe("OnLateUpdate"); }
  void OnPhysicsStep() override { Maybe("OnPhysicsStep"); }

 private:
  engine::Routine Step() {
    co_await engine::NextFrame();
    Fail();
  }
  void Maybe(const char* callback) {
    if (when == callback) Fail();
  }
  void Fail() {
    if (how == "deactivate") gameObject().SetActive(false);
    else if (how == "disable") SetEnabled(false);
    else engine::Destroy(gameObject());
    throw engine::MissingReference("the panel is missing");
  }
};

TEST(CallbackErrors, ACallbackThatSwitchesItselfOffBeforeThrowingIsStillLogged) {
  engine::Register<SelfOff>();
  for (const char* when : {"OnUpdate", "OnLateUpdate", "OnPhysicsStep", "routine"}) {
    for (const char* how : {"deactivate", "disable", "destroy"}) {
      testing_support::TestWorld w(0.1);  // five physics steps a frame
      auto& victim = w.Make("Panel").AddComponent<SelfOff>();
      victim.when = when;
      victim.how = how;
      w.Make("Bystander").AddComponent<SelfOff>();
      w.Step(3);
      const std::string callback = std::string(when) == "routine" ? "SelfOff routine" : std::string("SelfOff.") + when;
      EXPECT_EQ(w.log().CountContaining({"/Panel", callback, "the panel is missing"}), 1)
          << when << " after " << how << "\n" << ::testing::PrintToString(w.log().errors());
    }
  }
}

}  // namespace
