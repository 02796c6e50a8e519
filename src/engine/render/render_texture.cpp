/*
 * Checks a render texture's size and depth and records the result; no GPU memory is touched. A
 * refused Create also clears an earlier success: 8192 x 8192 passes, while a side of 8193 or 8
 * depth bits fails.
 */
#include "engine/render/render_texture.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"

namespace engine {

bool RenderTexture::Create() {
  bool sizeOk = width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
  bool depthOk = depth == 0 || depth == 16 || depth == 24 || depth == 32;
  if (!sizeOk || !depthOk) {
    Log::Error("RenderTexture {}x{} with {} depth bits: sides must be 1..{} and depth 0, 16, 24 or 32", width,
               height, depth, kMaxSide);
    created_ = false;
    return false;
  }
  created_ = true;
  return true;
}

void RenderTexture::RegisterType() {
  Register<RenderTexture>()
      .Field("width", &RenderTexture::width)
      .Field("height", &RenderTexture::height)
      .Field("depth", &RenderTexture::depth);
}

}  // namespace engine
