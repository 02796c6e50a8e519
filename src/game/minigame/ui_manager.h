#pragma once
// The mini-game's panels, lamps and race timer, and its buttons: start, retry (reloads the scene
// with the engine's own direct load) and back (restarts the first-person kit and returns to the
// gameplay scene through the scene manager).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace vesk {

class UiManager : public engine::Behaviour {
  VESK_TYPE(UiManager, engine::Behaviour)
  static void RegisterType();

  static constexpr int kGameplayScene = 1;  // build index

  engine::Ref<engine::GameObject> red;
  engine::Ref<engine::GameObject> green;
  engine::Ref<engine::GameObject> startpanel;
  engine::Ref<engine::GameObject> gameplaypanel;
  engine::Ref<engine::GameObject> losepanel;
  engine::Ref<engine::GameObject> winpanel;
  engine::Ref<engine::GameObject> wineffet;
  engine::Ref<engine::Text> timershow;
  float t = 65;  // seconds of race left; keeps falling below 0
  bool startcount = false;
  // Copied onto each eliminated runner; the scene keeps it out of play.
  engine::Ref<engine::GameObject> bloodeefect;

  void btnstart();
  void btn_retry();
  void BacktoGamePlay();

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace vesk
