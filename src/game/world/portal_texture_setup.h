#pragma once
// Gives the portal camera a render texture the size of the screen (24-bit depth) on the first
// frame and shows it on the portal surface's material. The texture is not resized later.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"

#include <memory>

namespace vesk {

class PortalTextureSetup : public engine::Behaviour {
  VESK_TYPE(PortalTextureSetup, engine::Behaviour)

  static constexpr int kDepthBits = 24;

  engine::Ref<engine::Camera> cameraB;
  engine::Ref<engine::Material> portalMatB;

  [[nodiscard]] engine::RenderTexture* texture() const { return texture_.get(); }

  void OnStart() override;

  static void RegisterType();

 private:
  std::unique_ptr<engine::RenderTexture> texture_;  // the camera and material only refer to it
};

}  // namespace vesk
