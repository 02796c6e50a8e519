/*
 * Connects the in-play UI to the first-person kit and the scene manager. Creation and each update
 * both go through Attach, which waits for the kit's manager to exist. From then on the kit calls
 * the static ShowInteractButton, which acts on the shared instance and not on whichever object
 * attached it.
 */
#include "game/core/ui_manager.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/core/vesk_scene_manager.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/fpkit/kit_core.h"

namespace vesk {

void UIManager::OnCreate() {
  if (!instance) instance = this;
  Attach();
}

void UIManager::OnUpdate() { Attach(); }

void UIManager::Attach() {
  fpkit::InteractionManager* manager = fpkit::InteractionManager::Instance();
  // The comparison makes the repeated call cheap, and the callback is handed over again when a
  // different manager takes the old one's place.
  if (!manager || attached_.get() == manager) return;
  manager->SetInteractAvailableCallback(&UIManager::ShowInteractButton);
  attached_ = manager;
}

void UIManager::ShowInteractButton(bool available) {
  UIManager* registered = instance.get();
  // The callback is a static function that can outlive the registered UIManager, hence the check
  // on every call.
  if (!registered) return;
  registered->InteractBtn->SetActive(available);
}

void UIManager::SpecialPlayBTn() {
  // Nothing to shut down when the kit is not running (the menu may not have started it).
  if (fpkit::KitCore* core = fpkit::KitCore::Instance()) core->ShutDown();
  VeskSceneManager& m = *engine::Ref<VeskSceneManager>(VeskSceneManager::Instance());
  m.sceneToLoad = kMiniGameScene;
  // With both fields set, a VeskSceneLoader::Load on this manager would also load scene 2 and not
  // run the staged swap.
  m.isFakeLoading = false;
  m.LoadScene(m.sceneToLoad);
}

void UIManager::EnableIntilization(float delay) { StartRoutine(initControls(delay)); }

engine::Routine UIManager::initControls(float w) {
  co_await engine::Seconds(w);
  // Start-up logs its own failure (already running, no player).
  engine::Ref<fpkit::KitCore>(fpkit::KitCore::Instance())->Begin();
}

void UIManager::RegisterType() {
  engine::Register<UIManager>()
      .Field("InteractBtn", &UIManager::InteractBtn)
      .Method("SpecialPlayBTn", &UIManager::SpecialPlayBTn)
      .Method("EnableIntilization", &UIManager::EnableIntilization)
      .Routine("initControls", &UIManager::initControls);
}

}  // namespace vesk
