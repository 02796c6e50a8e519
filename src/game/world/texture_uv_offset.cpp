/*
 * Accumulates a texture offset from frame time and writes it to the renderer's material, so the
 * pace does not depend on the frame rate.
 */
#include "game/world/texture_uv_offset.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/render/material.h"

namespace vesk {

void TextureUVOffset::RegisterType() {
  engine::Register<TextureUVOffset>()
      .Field("scrollOfset", &TextureUVOffset::scrollOfset)
      .Field("offset", &TextureUVOffset::offset)
      .Field("speed", &TextureUVOffset::speed)
      .Field("renderer", &TextureUVOffset::renderer)
      .Field("changeValueTime", &TextureUVOffset::changeValueTime)
      .Field("maxTime", &TextureUVOffset::maxTime)
      .Field("minTime", &TextureUVOffset::minTime)
      .Method("ChangeValueOffsetTime", &TextureUVOffset::ChangeValueOffsetTime);
}

void TextureUVOffset::OnStart() { renderer = GetComponent<engine::MeshRenderer>(); }

void TextureUVOffset::OnUpdate() {
  // With scrollOfset.x = 0.2, speed = 2 and a frame of 0.5 s, offset.x grows by 0.2. It advances
  // even while there is no material to receive it.
  offset += scrollOfset * speed * engine::Time::deltaTime();
  engine::Material* m = renderer->material();
  if (m) m->SetTextureOffset("_MainTex", offset);
}

}  // namespace vesk
