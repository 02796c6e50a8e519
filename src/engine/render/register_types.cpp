#include "engine/render/register_types.h"

#include "engine/core/register_types.h"
#include "engine/core/type_builder.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace engine {

void RegisterRenderTypes() {
  RegisterCoreTypes();
  RegisterEnum<LightType>("LightType", {{"Directional", LightType::Directional},
                                        {"Point", LightType::Point},
                                        {"Spot", LightType::Spot}});
  RegisterEnum<LightShadows>("LightShadows", {{"None", LightShadows::None},
                                              {"Hard", LightShadows::Hard},
                                              {"Soft", LightShadows::Soft}});
  RegisterEnum<PrimitiveType>("PrimitiveType", {{"None", PrimitiveType::None},
                                                {"Box", PrimitiveType::Box},
                                                {"Plane", PrimitiveType::Plane},
                                                {"Sphere", PrimitiveType::Sphere},
                                                {"Capsule", PrimitiveType::Capsule},
                                                {"Cylinder", PrimitiveType::Cylinder},
                                                {"Quad", PrimitiveType::Quad}});
  Register<RenderTexture>()
      .Field("width", &RenderTexture::width)
      .Field("height", &RenderTexture::height)
      .Field("depth", &RenderTexture::depth);
  Register<Material>()
      .Field("shader", &Material::shader)
      .Field("color", &Material::color)
      .Field("mainTexture", &Material::mainTexture)
      .Field("mainTextureOffset", &Material::mainTextureOffset)
      .Field("mainTextureScale", &Material::mainTextureScale)
      .Field("emissionColor", &Material::emissionColor);
  Register<Camera>()
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("targetTexture", &Camera::targetTexture);
  Register<Light>()
      .Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadows", &Light::shadows);
  Register<MeshRenderer>()
      .Field("primitive", &MeshRenderer::primitive)
      .Field("meshFile", &MeshRenderer::meshFile)
      .Field("material", &MeshRenderer::sharedMaterial)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);
  Register<LineRenderer>()
      .Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount);
}

}  // namespace engine
