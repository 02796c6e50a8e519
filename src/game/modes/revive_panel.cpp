/*
 * Counts down from actualTime whenever the panel is enabled and swaps the panel for FailedPanel at
 * the end. OnEnable resets the time and keeps the routine's handle, so that the next enabling can
 * stop a countdown that still runs. WatchVideoFunction stands apart from this: it gives control
 * back and revives the clown, but leaves the countdown as it is.
 */
#include "game/modes/revive_panel.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/core/vesk_core.h"
#include "game/enemy/killer_clown.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/interaction_manager.h"

#include <cmath>
#include <string>

namespace vesk {

void RevivePanel::RegisterType() {
  engine::Register<RevivePanel>()
      .Field("revive_text", &RevivePanel::revive_text)
      .Field("actualTime", &RevivePanel::actualTime)
      .Field("time", &RevivePanel::time)
      .Field("FailedPanel", &RevivePanel::FailedPanel)
      .Method("WatchVideoFunction", &RevivePanel::WatchVideoFunction)
      .Routine("TimerCor", &RevivePanel::TimerCor);
}

void RevivePanel::OnEnable() {
  // Hiding the object stopped the last countdown; a component disabled and enabled again
  // would otherwise run two.
  StopRoutine(countdown_);
  time = static_cast<float>(actualTime);
  countdown_ = StartRoutine(TimerCor());
}

engine::Routine RevivePanel::TimerCor() {
  // With actualTime 0 the loop is skipped and the failed panel comes up at once.
  while (time > 0) {
    time -= engine::Time::deltaTime();
    // Rounding to an integer shows 4.6 as 5 and 4.4 as 4. A last step that ends at -0.01 shows 0,
    // without a minus sign.
    const std::string shown = std::to_string(std::lround(time));  // halves away from zero
    revive_text->SetText(shown);
    engine::Log::Info("{}", shown);
    co_await engine::Seconds(0.01);
  }
  FailedPanel->SetActive(true);
  gameObject().SetActive(false);
  engine::Log::Info("called");
}

void RevivePanel::WatchVideoFunction() {
  engine::Ref<VeskCore>(world().FindObjectOfType<VeskCore>())->Controls->SetActive(true);
  engine::GameObject& player = *engine::Ref<engine::GameObject>(world().FindWithTag("Player"));
  engine::Ref<fpkit::FirstPersonController>(player.GetComponentInChildren<fpkit::FirstPersonController>(true))
      ->SetEnabled(true);
  engine::Ref<fpkit::InteractionManager>(fpkit::InteractionManager::Instance())->EnablePlayer();
  engine::Ref<KillerClown>(world().FindObjectOfType<KillerClown>())->Revive();
}

}  // namespace vesk
