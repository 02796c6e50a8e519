/*
 * Registers the two fill targets with the engine, each under the same name as its enumerator.
 */
#include "game/ui/fill_type.h"

#include "engine/core/type_builder.h"

namespace ZENKTOOLS::UI {

void RegisterFillType() { engine::RegisterEnum<FillType>("FillType", {{"Image", FillType::Image}, {"Slider", FillType::Slider}}); }

}  // namespace ZENKTOOLS::UI
