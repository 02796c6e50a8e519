/*
 * Looks up intensity and range in a table by difficulty and writes them to the light on this
 * object. Both creation and SetLightLevel go through PointLight, which searches only while the
 * reference is empty.
 */
#include "game/world/light_manager.h"

#include "engine/core/type_builder.h"
#include "engine/render/light.h"

#include <array>

namespace vesk {

namespace {

struct LightLevel {
  float intensity;
  float range;  // world units
};

// Indexed by difficulty.
constexpr std::array<LightLevel, 5> kLevels{{{1.8f, 45.f}, {1.8f, 45.f}, {1.8f, 36.f}, {1.4f, 27.f}, {1.4f, 18.f}}};

}  // namespace

void LightManager::RegisterType() {
  engine::Register<LightManager>()
      .Field("pointLight", &LightManager::pointLight)
      .Method("SetLightLevel", &LightManager::SetLightLevel)
      .Method("EnableLight", &LightManager::EnableLight);
}

// Called only for its lookup; the cast discards the [[nodiscard]] result.
void LightManager::OnCreate() { (void)PointLight(); }

engine::Light* LightManager::PointLight() {
  if (!pointLight) pointLight = gameObject().GetComponent<engine::Light>();
  return pointLight.get();
}

void LightManager::SetLightLevel(int level) {
  // Guards the table index: with five rows, -1 and 5 return before the light is needed.
  if (level < 0 || level >= static_cast<int>(kLevels.size())) return;
  engine::Light& light = *engine::Ref<engine::Light>(PointLight());  // a required scene value
  // Level 3, for example, gives intensity 1.4 and range 27.
  light.intensity = kLevels[level].intensity;
  light.range = kLevels[level].range;
}

void LightManager::EnableLight(bool active) { gameObject().SetActive(active); }

}  // namespace vesk
