#pragma once
// The game's in-play UI hub: the on-screen interact button (shown by the kit's interaction check
// through its callback, so the kit knows nothing of the game), the special play button that
// leaves for the mini-game, and a delayed start of the first-person kit.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace fpkit {
class InteractionManager;
}

namespace vesk {

class UIManager : public engine::Behaviour {
  VESK_TYPE(UIManager, engine::Behaviour)
  static void RegisterType();

  static constexpr int kMiniGameScene = 2;  // build index

  // The first UIManager created while none is alive; a later one leaves it in place (and is not
  // destroyed). Reads empty once the registered one is destroyed.
  static inline engine::Ref<UIManager> instance;

  engine::Ref<engine::GameObject> InteractBtn;

  // Shuts the kit's core down, then loads the mini-game through the scene manager.
  void SpecialPlayBTn();
  // Starts the kit's core after `delay` seconds of scaled time [>= 0].
  void EnableIntilization(float delay);
  engine::Routine initControls(float w);

  // What the kit's interaction check reports every frame: shows or hides the registered
  // instance's InteractBtn; nothing when none is registered.
  static void ShowInteractButton(bool available);

  void OnCreate() override;
  // Hands the callback to the kit's interaction manager, which start-up may create later.
  void OnUpdate() override;

 private:
  void Attach();
  engine::Ref<fpkit::InteractionManager> attached_;
};

}  // namespace vesk
