#pragma once
// Slides the main texture of its object's renderer by scrollOfset texture units per second of
// scaled time. The offset is not wrapped (the material wraps the texture itself).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

#include <glm/vec2.hpp>

namespace vesk {

class TextureUVOffset : public engine::Behaviour {
  VESK_TYPE(TextureUVOffset, engine::Behaviour)

  glm::vec2 scrollOfset{0.f};  // texture units per second

  // Scrolls the other way horizontally.
  void ChangeValueOffsetTime() { scrollOfset.x = -scrollOfset.x; }
  [[nodiscard]] glm::vec2 Offset() const { return offset; }

  void OnStart() override;
  void OnUpdate() override;

  static void RegisterType();

 protected:
  glm::vec2 offset{0.f};
  float speed = 1.f;
  engine::Ref<engine::MeshRenderer> renderer;  // the one on this object, looked up on the first frame
  // Declared settings kept for scenes; no behaviour depends on them.
  int changeValueTime = 5;
  float maxTime = 10.f;
  float minTime = 4.f;
};

}  // namespace vesk
