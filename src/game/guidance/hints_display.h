#pragma once
// The hint: on request an icon tracks the current quest objective, labelled with the distance to
// it in whole world units, and hides itself once that rounded distance is 1 or less. Requested
// from the scene (a hint button); each request is reported to analytics.
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/guidance/indicator.h"
#include "game/guidance/quest_manager.h"

namespace vesk {

class HintsDisplay : public ZENKTOOLS::UI::Indicators::Indicator {
  VESK_TYPE(HintsDisplay, ZENKTOOLS::UI::Indicators::Indicator)

  static void RegisterType();
  static constexpr const char* kHintEvent = "Hint Displayed!";

  void Initialize() override;
  void OnPhysicsStep() override;

  // Starts tracking the objective of the first quest manager loaded (active or not). With no
  // manager at all there is nothing to track: no hint, no event, one logged error.
  void ShowHintContent();

  [[nodiscard]] bool ShowingHint() const { return _showHint; }

 private:
  engine::Ref<QuestManager> _questManager;
  bool _showHint = false;
  engine::Ref<engine::Image> _icon;  // the image on its own object
};

}  // namespace vesk
