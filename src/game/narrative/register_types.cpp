/*
 * Registers the animation types, the kit and the game's core before the narrative components that
 * use them. The static's initialiser runs on the first call only, so later calls do nothing.
 */
#include "game/narrative/register_types.h"

#include "engine/anim/register_types.h"
#include "game/core/register_types.h"
#include "game/narrative/cutscene_skipper.h"
#include "game/narrative/dialogue_writer.h"
#include "game/narrative/timeline_cinematics_manager.h"
#include "kits/fpkit/register_types.h"

namespace vesk {

void RegisterGameNarrativeTypes() {
  static const bool done = [] {
    engine::RegisterAnimTypes();
    fpkit::RegisterFpkitTypes();
    RegisterGameCoreTypes();
    DialogueWriter::RegisterType();
    TimelineCinematicsManager::RegisterType();
    CutsceneSkipper::RegisterType();
    return true;
  }();
  (void)done;
}

}  // namespace vesk
