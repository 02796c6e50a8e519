#include "engine/render/light.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterLightType() {
  RegisterEnum<LightType>("LightType", {{"Directional", LightType::Directional},
                                        {"Point", LightType::Point},
                                        {"Spot", LightType::Spot}});
}

void RegisterLightShadows() {
  RegisterEnum<LightShadows>("LightShadows", {{"None", LightShadows::None},
                                              {"Hard", LightShadows::Hard},
                                              {"Soft", LightShadows::Soft}});
}

void Light::RegisterType() {
  Register<Light>()
      .Field("type", &Light::type)
      // A component entry's own `type` key names the component, so scene files set the kind
      // of light under this name.
      .Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadows", &Light::shadows);
}

}  // namespace engine
