/*
 * Gives each wrap mode an explicit text name in the type registry, so reordering the enumerators
 * does not change the names.
 */
#include "engine/anim/cutscene_wrap_mode.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterCutsceneWrapMode() {
  RegisterEnum<CutsceneWrapMode>("CutsceneWrapMode", {{"Hold", CutsceneWrapMode::Hold},
                                                      {"Loop", CutsceneWrapMode::Loop},
                                                      {"None", CutsceneWrapMode::None}});
}

}  // namespace engine
