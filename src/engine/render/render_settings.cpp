/*
 * Exposes the lighting fields by name and picks which component applies. Active returns the first
 * one found in the active scene, else the first in any scene, else null, so with several in one
 * scene the list order decides.
 */
#include "engine/render/render_settings.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {

void RenderSettings::RegisterType() {
  Register<RenderSettings>()
      .Field("ambientLight", &RenderSettings::ambientLight)
      .Field("ambientIntensity", &RenderSettings::ambientIntensity)
      .Field("fog", &RenderSettings::fog)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogDensity", &RenderSettings::fogDensity);
}

const RenderSettings* RenderSettings::Active(World& world) {
  const RenderSettings* any = nullptr;
  for (RenderSettings* s : world.LiveObjectsOfType<RenderSettings>()) {
    if (&s->gameObject().scene() == world.activeScene()) return s;
    if (!any) any = s;
  }
  return any;
}

}  // namespace engine
