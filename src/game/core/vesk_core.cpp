#include "game/core/vesk_core.h"

#include "engine/core/type_builder.h"
#include "game/core/world_lookup.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/touch/touch_control_rig.h"

namespace vesk {

void VeskCore::OnCreate() {
  // The rig may come after us in the scene, so look at what this activation will bring up too.
  touch::TouchControlRig* rig = WorldLookup::FirstActive<touch::TouchControlRig>();
  Controls = rig ? rig->controlsRoot() : nullptr;
}

void VeskCore::StartGame() { StartRoutine(EnablePlayerRoutine()); }

engine::Routine VeskCore::EnablePlayerRoutine() {
  co_await engine::RealSeconds(kEnableDelay);
  engine::Ref<fpkit::InteractionManager>(fpkit::InteractionManager::Instance())->EnablePlayer();
}

void VeskCore::RegisterType() {
  engine::Register<VeskCore>()
      .Field("Controls", &VeskCore::Controls)
      .Method("StartGame", &VeskCore::StartGame)
      .Routine("EnablePlayerRoutine", &VeskCore::EnablePlayerRoutine);
}

}  // namespace vesk
