/*
 * Counts totalTime down by scaled frame time, shows it after a fixed prefix and raises onTimerZero
 * at the end. OnUpdate drives this while playUpdate is set and sends the value through
 * UpdateLevelTimer and Display. EnableModeSelectionSquid does not look at the count.
 */
#include "game/modes/screat_mode_timer.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/ui/text.h"
#include "game/core/vesk_scene_manager.h"
#include "kits/fpkit/kit_core.h"

#include <fmt/format.h>

#include <cmath>

namespace vesk {

void ScreatModeTimer::RegisterType() {
  engine::Register<ScreatModeTimer>()
      .Field("timer", &ScreatModeTimer::timer)
      .Field("totalTime", &ScreatModeTimer::totalTime)
      .Field("onTimerZero", &ScreatModeTimer::onTimerZero)
      .Field("flag1time", &ScreatModeTimer::flag1time)
      .Field("playUpdate", &ScreatModeTimer::playUpdate)
      .Method("UpdateLevelTimer", &ScreatModeTimer::UpdateLevelTimer)
      .Method("EnableModeSelectionSquid", &ScreatModeTimer::EnableModeSelectionSquid);
}

std::string ScreatModeTimer::Display(float totalSeconds) {
  const double t = totalSeconds < 0 ? 0.0 : static_cast<double>(totalSeconds);
  long long minutes = static_cast<long long>(std::floor(t / 60));
  long long seconds = static_cast<long long>(std::nearbyint(std::fmod(t, 60.0)));  // ties to even
  // Minutes are cut but seconds are rounded, so 119.7 gives 1 minute and 60 seconds; the carry
  // turns that into 02:00 instead of 01:60.
  if (seconds == 60) {
    seconds = 0;
    ++minutes;
  }
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

void ScreatModeTimer::UpdateLevelTimer(float totalSeconds) { timer->SetText(kPrefix + Display(totalSeconds)); }

void ScreatModeTimer::OnUpdate() {
  if (!playUpdate) return;
  totalTime -= engine::Time::deltaTime();
  UpdateLevelTimer(totalTime);
  // The text is updated before this check, so 00:00 is already set when the hook fires. Setting
  // playUpdate again later resumes the count without a second hook, because flag1time is false by
  // then.
  if (totalTime <= 0 && flag1time) {
    onTimerZero.Invoke();
    engine::Log::Info("event Invoke");
    flag1time = false;
    playUpdate = false;
  }
}

void ScreatModeTimer::EnableModeSelectionSquid() {
  // Works whether or not a core of the kit is in this scene: the kit may have been started in
  // another one and kept across loads.
  fpkit::KitCore::ShutDownKit();
  VeskSceneManager& m = *engine::Ref<VeskSceneManager>(VeskSceneManager::Instance());
  m.sceneToLoad = kMiniGameScene;
  m.isFakeLoading = false;
  m.LoadScene(m.sceneToLoad);
}

}  // namespace vesk
