/*
 * Registers what happens at an animation's end, Hold or Loop, with the engine, each under its
 * enumerator's own name.
 */
#include "game/ui/ui_animation_wrap_mode.h"

#include "engine/core/type_builder.h"

namespace ZENKTOOLS::UI {

void RegisterUIAnimationWrapMode() {
  engine::RegisterEnum<UIAnimationWrapMode>("UIAnimationWrapMode",
                                            {{"Hold", UIAnimationWrapMode::Hold}, {"Loop", UIAnimationWrapMode::Loop}});
}

}  // namespace ZENKTOOLS::UI
