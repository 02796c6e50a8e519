/*
 * Registers the render types in one call, core types first, then enums such as PrimitiveType, then
 * the classes. A type added to the renderer needs its own line here to be registered along with
 * the others.
 */
#include "engine/render/register_types.h"

#include "engine/core/register_types.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_type.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"

namespace engine {

void RegisterRenderTypes() {
  RegisterCoreTypes();
  RegisterLightType();
  RegisterCameraClearFlags();
  RegisterLightShadows();
  RegisterPrimitiveType();
  RenderTexture::RegisterType();
  Material::RegisterType();
  Camera::RegisterType();
  Light::RegisterType();
  MeshRenderer::RegisterType();
  LineRenderer::RegisterType();
  RenderSettings::RegisterType();
}

}  // namespace engine
