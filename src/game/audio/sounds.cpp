/*
 * Registers the configurable fields of Sounds; `audio` is left out because the bank fills it.
 */
#include "game/audio/sounds.h"

#include "engine/core/type_builder.h"

namespace vesk {

void RegisterSounds() {
  engine::Register<Sounds>()
      .Field("name", &Sounds::name)
      .Field("volume", &Sounds::volume)
      .Field("clip", &Sounds::clip)
      .Field("pitch", &Sounds::pitch);
}

}  // namespace vesk
