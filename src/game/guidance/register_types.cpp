/*
 * Runs the guidance registrations once per process, with the engine, kit and UI types ahead of the
 * guidance components that build on them.
 */
#include "game/guidance/register_types.h"

#include "engine/nav/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "game/guidance/hints_display.h"
#include "game/guidance/indicator.h"
#include "game/guidance/map_navigation.h"
#include "game/guidance/map_path_creator.h"
#include "game/guidance/quest_data.h"
#include "game/guidance/quest_manager.h"
#include "game/guidance/quest_text_display.h"
#include "game/ui/register_types.h"
#include "kits/fpkit/register_types.h"

namespace vesk {

void RegisterGameGuidanceTypes() {
  // The initializer of a function-local static runs on the first call only, and concurrent first
  // callers wait for it, so a repeated call registers nothing twice.
  static const bool done = [] {
    engine::RegisterRenderTypes();
    engine::RegisterNavTypes();
    engine::RegisterPhysicsTypes();
    fpkit::RegisterFpkitTypes();
    RegisterGameUiTypes();
    QuestTextDisplay::RegisterType();
    QuestManager::RegisterType();
    QuestData::RegisterType();
    ZENKTOOLS::UI::Indicators::Indicator::RegisterType();
    HintsDisplay::RegisterType();
    mapPathCreator::RegisterType();
    MapNavigation::RegisterType();
    return true;
  }();
  (void)done;
}

}  // namespace vesk
