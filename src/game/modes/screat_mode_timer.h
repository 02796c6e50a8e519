#pragma once
// The menu's hidden countdown: "Secret Unlock in mm:ss", raising onTimerZero once when it runs
// out; EnableModeSelectionSquid (bound in the scene) leaves for the mini-game.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/core/ref.h"

#include <string>

namespace engine {
class Text;
}

namespace vesk {

class ScreatModeTimer : public engine::Behaviour {
  VESK_TYPE(ScreatModeTimer, engine::Behaviour)

  static void RegisterType();

  static constexpr int kMiniGameScene = 2;  // build index
  static constexpr const char* kPrefix = "Secret Unlock in ";

  engine::Ref<engine::Text> timer;
  float totalTime = 120;  // seconds left (scaled time)
  engine::Hook<> onTimerZero;
  bool flag1time = true;   // the hook has not fired yet
  bool playUpdate = true;  // counting

  // Shows `totalSeconds` (below 0 shown as 0).
  void UpdateLevelTimer(float totalSeconds);
  // Shuts the first-person kit down and loads the mini-game directly.
  void EnableModeSelectionSquid();

  // The text after the prefix: minutes and seconds, two digits each at least; seconds round to
  // the nearest whole, halves to even (90.5 -> 01:30, 91.5 -> 01:32).
  [[nodiscard]] static std::string Display(float totalSeconds);

  void OnUpdate() override;
};

}  // namespace vesk
