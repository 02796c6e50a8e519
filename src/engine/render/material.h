#pragma once
// Surface settings for a renderer: colour and a main texture with offset and scale (a scrolling
// texture moves the offset). Textures are named by asset path; loading them is the renderer's job.
#include "engine/core/asset.h"
#include "engine/math/color.h"
#include "engine/render/render_texture.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material : public Asset {
  VESK_TYPE(Material, Asset)
  static void RegisterType();

  std::string shader = "Standard";
  Color color{1.f, 1.f, 1.f, 1.f};
  std::string mainTexture;  // asset path, "" for none
  // The main texture taken from a render texture (what a camera draws into, such as a portal's
  // view) instead of a file; when set it wins over mainTexture. Sampled by the renderer.
  Ref<RenderTexture> mainRenderTexture;
  glm::vec2 mainTextureOffset{0.f, 0.f};  // texture units; wraps
  glm::vec2 mainTextureScale{1.f, 1.f};
  Color emissionColor{0.f, 0.f, 0.f, 1.f};  // added on top of lighting (lamps, screens)

  // The main texture from a file, or from a render texture; setting one clears the other.
  void SetMainTexture(std::string assetPath);
  void SetMainTexture(RenderTexture* texture);
  // The render texture it shows, when it shows one that still exists.
  [[nodiscard]] RenderTexture* mainTextureTarget() const { return mainRenderTexture.get(); }

  // Only "_MainTex" exists; other names are logged once each and ignored (read as zero offset, unit scale).
  void SetTextureOffset(std::string_view name, glm::vec2 offset);
  [[nodiscard]] glm::vec2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, glm::vec2 scale);
  [[nodiscard]] glm::vec2 GetTextureScale(std::string_view name) const;

  // A separate material with the same settings (a renderer's own instance).
  [[nodiscard]] std::unique_ptr<Material> Clone() const;
};

}  // namespace engine
