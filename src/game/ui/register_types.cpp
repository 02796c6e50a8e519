/*
 * Brings the UI types into the engine's registry in order of dependence: core and engine UI types,
 * then the widget base, then the enums, then the classes whose fields or bases use them. It keeps
 * no flag of its own, so a repeated call runs the whole list again and relies on the called
 * functions to accept that.
 */
#include "game/ui/register_types.h"

#include "engine/core/register_types.h"
#include "engine/ui/register_types.h"
#include "game/ui/auto_expand_grid_layout_group.h"
#include "game/ui/scroll_bar_incrementer.h"
#include "game/ui/zenk_ui_animator.h"
#include "game/ui/zenk_ui_element.h"
#include "game/ui/zenk_ui_fill_animation.h"
#include "game/ui/zenk_ui_text_counting_animation.h"
#include "game/ui/zenk_ui_transform_animation.h"

namespace vesk {

void RegisterGameUiTypes() {
  engine::RegisterCoreTypes();
  engine::RegisterUiTypes();
  using namespace ZENKTOOLS::UI;
  using namespace ZENKTOOLS::Utils::MiniComponents::UI;
  ZenkUIElement::RegisterType();
  RegisterUIAnimationWrapMode();
  RegisterFillType();
  RegisterExpandSetting();
  ZenkUIAnimator::RegisterType();
  ZenkUITextCountingAnimation::RegisterType();
  ZenkUIFillAnimation::RegisterType();
  ZenkUITransformAnimation::RegisterType();
  ScrollBarIncrementer::RegisterType();
  AutoExpandGridLayoutGroup::RegisterType();
}

}  // namespace vesk
