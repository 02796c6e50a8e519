#include "game/core/vesk_loading_screen_starter.h"

#include "engine/core/type_builder.h"
#include "game/core/vesk_scene_manager.h"

namespace vesk {

void VeskLoadingScreenStarter::OnEnable() {
  // The manager's own load activates the screen too; that must not start another.
  const VeskSceneManager* manager = VeskSceneManager::Instance();
  if (manager && manager->IsLoading()) return;
  onShown.Invoke();
}

void VeskLoadingScreenStarter::RegisterType() {
  engine::Register<VeskLoadingScreenStarter>().Field("onShown", &VeskLoadingScreenStarter::onShown);
}

}  // namespace vesk
