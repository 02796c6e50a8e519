/*
 * Registers the two hooks as fields and labels each on creation with the object's path, type and
 * hook name, so that each label names its source.
 */
#include "game/world/enable_disable_relay.h"

#include "engine/core/type_builder.h"

namespace vesk {

void EnableDisableRelay::RegisterType() {
  engine::Register<EnableDisableRelay>().Field("onObjectEnabled", &EnableDisableRelay::onObjectEnabled).Field("onObjectDisabled", &EnableDisableRelay::onObjectDisabled);
}

void EnableDisableRelay::OnCreate() {
  onObjectEnabled.SetLabel(path() + " EnableDisableRelay.onObjectEnabled");
  onObjectDisabled.SetLabel(path() + " EnableDisableRelay.onObjectDisabled");
}

}  // namespace vesk
