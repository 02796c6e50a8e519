/*
 * Holds the player back during a cutscene and hands control over again afterwards. Play hides the
 * controls, disables the kit's player, shows the sequence's object and switches the light off;
 * Stop undoes this. isPlaying and PlayerLight record what Play has taken, and OnDestroy goes by
 * them when the component disappears before Stop was called.
 */
#include "game/narrative/timeline_cinematics_manager.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/core/vesk_core.h"
#include "kits/fpkit/interaction_manager.h"

namespace vesk {

namespace {

engine::Ref<fpkit::InteractionManager> Interaction() { return fpkit::InteractionManager::Instance(); }

engine::Ref<engine::GameObject> Controls(const engine::World& world) {
  return engine::Ref<VeskCore>(world.FindObjectOfType<VeskCore>())->Controls;
}

}  // namespace

void TimelineCinematicsManager::RegisterType() {
  engine::Register<TimelineCinematicsManager>()
      .Field("sequence", &TimelineCinematicsManager::sequence)
      .Method("Play", &TimelineCinematicsManager::Play)
      .Method("Stop", &TimelineCinematicsManager::Stop)
      .Method("DisablePlayer", &TimelineCinematicsManager::DisablePlayer);
}

void TimelineCinematicsManager::Play() {
  if (isPlaying) return;
  isPlaying = true;
  Controls(world())->SetActive(false);
  Interaction()->DisablePlayer();
  sequence->gameObject().SetActive(true);
  // Cleared first so that a light from an earlier cutscene is not kept when the type is not
  // registered. Without a light SwitchLight does nothing and the cutscene plays all the same.
  PlayerLight = nullptr;
  if (const engine::TypeInfo* light = engine::TypeRegistry::Instance().Find(kLightType)) {
    PlayerLight = world().FindObjectOfType(*light);
  }
  SwitchLight(false);
  engine::Log::Info("Played");
}

void TimelineCinematicsManager::Stop() {
  isPlaying = false;
  if (PlayerLight) SwitchLight(true);
  Interaction()->EnablePlayer();
  Controls(world())->SetActive(true);
  sequence->Stop();
  // Goes back to 0 before the object is hidden, so that the next showing does not begin where this
  // one stopped.
  sequence->SetTime(0.0);
  sequence->gameObject().SetActive(false);
  PlayerLight = nullptr;
}

void TimelineCinematicsManager::OnDestroy() {
  engine::Component* light = PlayerLight.get();
  // Acts only between Play and Stop. The light or its object may already be destroyed by the same
  // teardown, so both are checked before the call.
  if (!isPlaying || !light || light->isDestroyed() || light->gameObject().isDestroyed()) return;
  SwitchLight(true);
  PlayerLight = nullptr;
}

void TimelineCinematicsManager::DisablePlayer() { Interaction()->DisablePlayer(); }

void TimelineCinematicsManager::SwitchLight(bool on) {
  engine::Component* light = PlayerLight.get();
  if (!light) return;
  const engine::MethodInfo* method = light->GetType().FindMethod(kLightSwitch);
  if (!method) {
    engine::Log::Error("{}: {} has no {} to switch the light", path(), kLightType, kLightSwitch);
    return;
  }
  method->call(*light, engine::Value(on));
}

}  // namespace vesk
