#pragma once
// Two buttons step a scroll bar forwards and backwards, gliding there over a few frames (each
// frame closes speed × delta of the remaining distance, in scaled time), and each button greys
// out at its end of the range. Bound in scenes: Increment/Decrement to the buttons' clicks,
// SetButtonsStatus to the scroll view's position-changed hook.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/scrollbar.h"
#include "game/ui/zenk_ui_element.h"

#include <glm/vec2.hpp>

namespace ZENKTOOLS::Utils::MiniComponents::UI {

class ScrollBarIncrementer : public ZENKTOOLS::UI::ZenkUIElement {
  VESK_TYPE(ScrollBarIncrementer, ZENKTOOLS::UI::ZenkUIElement)

  static void RegisterType();

  engine::Ref<engine::Scrollbar> scrollBar;  // its value runs 0..1
  float speed = 10.f;                        // glide rate per second of scaled time
  engine::Ref<engine::Button> incrementButton;
  engine::Ref<engine::Button> decrementButton;
  engine::RoutineHandle moveRoutine;         // the glide in progress; empty when idle
  float targetValue = 0.f;                   // 0..1, where the glide ends

  // Glide to the bar's value plus or minus `step`, kept within 0..1.
  void Increment(float step);
  void Decrement(float step);
  // Restarts the glide towards targetValue from where the bar is now.
  void Move();
  engine::Routine MoveRoutine();
  // Forward button live below 0.99, backward above 0.01, from the first component of the
  // normalised scroll position; the second is ignored.
  void SetButtonsStatus(glm::vec2 value);
};

}  // namespace ZENKTOOLS::Utils::MiniComponents::UI
