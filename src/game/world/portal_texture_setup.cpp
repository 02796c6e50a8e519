/*
 * On start, gives the camera a screen-sized texture owned by this component and points the
 * material at the same texture, so the surface shows what the camera draws.
 */
#include "game/world/portal_texture_setup.h"

#include "engine/app/screen.h"
#include "engine/core/type_builder.h"

namespace vesk {

void PortalTextureSetup::RegisterType() {
  engine::Register<PortalTextureSetup>()
      .Field("cameraB", &PortalTextureSetup::cameraB)
      .Field("portalMatB", &PortalTextureSetup::portalMatB);
}

void PortalTextureSetup::OnStart() {
  engine::Camera& camera = *cameraB;
  // Released before the new target is assigned, while the camera still refers to the old one.
  if (engine::RenderTexture* old = camera.targetTexture.get()) old->Release();
  texture_ = std::make_unique<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height(), kDepthBits);
  (void)texture_->Create();
  camera.targetTexture = texture_.get();
  portalMatB->SetMainTexture(texture_.get());
}

}  // namespace vesk
