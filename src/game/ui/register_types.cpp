#include "game/ui/register_types.h"

#include "engine/core/register_types.h"
#include "engine/ui/register_types.h"
#include "game/ui/zenk_ui_element.h"

namespace vesk {

void RegisterGameUiTypes() {
  engine::RegisterCoreTypes();
  engine::RegisterUiTypes();
  ZENKTOOLS::UI::ZenkUIElement::RegisterType();
}

}  // namespace vesk
