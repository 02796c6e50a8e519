/*
 * Looks up the core and the interaction manager afresh on each call and stores neither, so no
 * pointer is held between calls. Hiding the controls and disabling the player are independent, and
 * callers pair them.
 */
#include "game/world/panel_switch.h"

#include "game/core/vesk_core.h"
#include "game/core/world_lookup.h"
#include "kits/fpkit/interaction_manager.h"

namespace vesk {

void PanelSwitch::SetControlsVisible(bool visible) {
  VeskCore* core = WorldLookup::FirstActive<VeskCore>();
  if (!core) return;
  if (engine::GameObject* controls = core->Controls.get()) controls->SetActive(visible);
}

void PanelSwitch::SetPlayerEnabled(bool enabled) {
  fpkit::InteractionManager* manager = fpkit::InteractionManager::Instance();
  if (!manager) return;
  if (enabled) manager->EnablePlayer();
  else manager->DisablePlayer();
}

}  // namespace vesk
