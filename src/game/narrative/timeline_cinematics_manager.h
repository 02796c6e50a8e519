#pragma once
// Plays a cutscene: takes control from the player, hides the on-screen controls and the player's
// light, and shows the cutscene player's object (which starts it); Stop gives everything back.
// Play, Stop and DisablePlayer are bound in scenes.
#include "engine/anim/cutscene_player.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vesk {

class TimelineCinematicsManager : public engine::Behaviour {
  VESK_TYPE(TimelineCinematicsManager, engine::Behaviour)

  static void RegisterType();
  // The player's light component, found by registry name so that the cutscene does not depend on
  // the world subsystem; it is switched through its EnableLight(bool).
  static constexpr const char* kLightType = "LightManager";
  static constexpr const char* kLightSwitch = "EnableLight";

  engine::Ref<engine::CutscenePlayer> sequence;

  // Ignored while a cutscene started here is playing.
  void Play();
  // Always runs, playing or not; the light is touched only when Play found it.
  void Stop();
  void DisablePlayer();

  // The player's light belongs to the kit's player, which outlives the scene: a scene that goes
  // away while its cutscene holds the light off gives it back, or the next scene starts dark.
  void OnDestroy() override;

  [[nodiscard]] bool IsPlaying() const { return isPlaying; }
  [[nodiscard]] engine::Component* PlayerLightComponent() const { return PlayerLight.get(); }

 private:
  void SwitchLight(bool on);

  bool isPlaying = false;
  engine::Ref<engine::Component> PlayerLight;
};

}  // namespace vesk
