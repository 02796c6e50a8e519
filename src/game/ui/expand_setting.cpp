/*
 * Registers the grid's four stretch choices with the engine, each under its enumerator's own name,
 * so a renamed or added value needs an edit here too.
 */
#include "game/ui/expand_setting.h"

#include "engine/core/type_builder.h"

namespace ZENKTOOLS::Utils::MiniComponents::UI {

void RegisterExpandSetting() {
  engine::RegisterEnum<ExpandSetting>(
      "ExpandSetting",
      {{"x", ExpandSetting::x}, {"y", ExpandSetting::y}, {"both", ExpandSetting::both}, {"none", ExpandSetting::none}});
}

}  // namespace ZENKTOOLS::Utils::MiniComponents::UI
