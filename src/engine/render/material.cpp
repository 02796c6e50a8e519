/*
 * Holds a surface's settings, switches its main texture between a file and a render texture, and
 * answers texture calls made by name. The setters check names through IsMain, which warns; the
 * getters compare the name themselves and stay silent.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"

namespace engine {
namespace {

constexpr std::string_view kMainTex = "_MainTex";

bool IsMain(std::string_view name) {
  if (name == kMainTex) return true;
  Log::Warning("Material: texture '{}' is unknown; only {} exists", name, kMainTex);
  return false;
}

}  // namespace

void Material::SetMainTexture(std::string assetPath) {
  mainTexture = std::move(assetPath);
  // The render texture would win over the path, so it has to go for the file to show.
  mainRenderTexture.reset();
}

void Material::SetMainTexture(RenderTexture* texture) {
  mainRenderTexture = texture;
  // Null only removes the render texture: a file path already set stays and shows again.
  if (texture) mainTexture.clear();
}

void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) {
  if (IsMain(name)) mainTextureOffset = offset;
}
glm::vec2 Material::GetTextureOffset(std::string_view name) const {
  return name == kMainTex ? mainTextureOffset : glm::vec2(0.f);
}
void Material::SetTextureScale(std::string_view name, glm::vec2 scale) {
  if (IsMain(name)) mainTextureScale = scale;
}
glm::vec2 Material::GetTextureScale(std::string_view name) const {
  // An unknown name reads as scale 1, which leaves texture coordinates unchanged, where 0 would
  // collapse them.
  return name == kMainTex ? mainTextureScale : glm::vec2(1.f);
}

std::unique_ptr<Material> Material::Clone() const {
  auto m = std::make_unique<Material>();
  m->shader = shader;
  m->color = color;
  m->mainTexture = mainTexture;
  m->mainRenderTexture = mainRenderTexture;
  m->mainTextureOffset = mainTextureOffset;
  m->mainTextureScale = mainTextureScale;
  // The copy carries the source's asset path, so the path alone does not tell the two apart.
  m->SetAssetPath(assetPath());
  return m;
}

void Material::RegisterType() {
  Register<Material>()
      .Field("shader", &Material::shader)
      .Field("color", &Material::color)
      .Field("mainTexture", &Material::mainTexture)
      .Field("mainTextureOffset", &Material::mainTextureOffset)
      .Field("mainTextureScale", &Material::mainTextureScale)
      .Field("mainRenderTexture", &Material::mainRenderTexture)
      .Field("emissionColor", &Material::emissionColor);
}

}  // namespace engine
