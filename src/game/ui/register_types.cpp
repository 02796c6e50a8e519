#include "game/ui/register_types.h"

#include "engine/core/register_types.h"
#include "engine/core/type_builder.h"
#include "engine/ui/register_types.h"
#include "game/ui/zenk_ui_element.h"

namespace vesk {

void RegisterGameUiTypes() {
  engine::RegisterCoreTypes();
  engine::RegisterUiTypes();
  using ZENKTOOLS::UI::ZenkUIElement;
  engine::Register<ZenkUIElement>().Method("Initialize", &ZenkUIElement::Initialize);
}

}  // namespace vesk
