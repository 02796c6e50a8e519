#pragma once
// The short countdown after a catch: the watch-video control revives the player (and the
// clown decides again); when the time runs out the failed panel replaces this one. Each showing
// of the panel counts down afresh, so a second catch after a revive offers a revive again.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Text;
}

namespace vesk {

class RevivePanel : public engine::Behaviour {
  VESK_TYPE(RevivePanel, engine::Behaviour)

  static void RegisterType();

  engine::Ref<engine::Text> revive_text;
  int actualTime = 5;  // seconds of scaled time [>= 0]
  engine::Ref<engine::GameObject> FailedPanel;

  engine::Routine TimerCor();
  // Controls back, the player's controller and the kit's player enabled, the clown released.
  // Runs whenever it is called: it asks for no ad and does not hide the panel.
  void WatchVideoFunction();

  [[nodiscard]] float remaining() const { return time; }

  void OnEnable() override;

 protected:
  float time = 0;  // seconds left

 private:
  engine::RoutineHandle countdown_;
};

}  // namespace vesk
