/*
 * The panel takes the flag as given and PanelSwitch takes its opposite, so hiding the panel object
 * directly would leave the controls hidden and the player disabled.
 */
#include "game/world/key_pad.h"

#include "engine/core/type_builder.h"
#include "game/world/panel_switch.h"

namespace vesk {

void KeyPad::RegisterType() {
  engine::Register<KeyPad>().Field("KeyPadUI", &KeyPad::KeyPadUI).Method("ShowKeypadUI", &KeyPad::ShowKeypadUI);
}

void KeyPad::ShowKeypadUI(bool active) {
  KeyPadUI->SetActive(active);
  PanelSwitch::SetControlsVisible(!active);
  PanelSwitch::SetPlayerEnabled(!active);
}

}  // namespace vesk
