#pragma once
// Sizes the player's light by difficulty (harder: smaller and dimmer) and lets cutscenes hide
// it. Sits on the object that carries the light.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Light;
}

namespace vesk {

class LightManager : public engine::Behaviour {
  VESK_TYPE(LightManager, engine::Behaviour)

  static void RegisterType();

  // The light on this object. Found on creation, and again on use while empty, so whoever hands
  // over the difficulty first (the clown's first frame) finds it whatever the start order.
  engine::Ref<engine::Light> pointLight;

  // Difficulty 0..4 [other values leave the light as it is].
  void SetLightLevel(int level);
  // Shows or hides the light's own object.
  void EnableLight(bool active);

  void OnCreate() override;

 private:
  [[nodiscard]] engine::Light* PointLight();
};

}  // namespace vesk
