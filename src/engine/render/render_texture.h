#pragma once
// An image a camera draws into (the portal's view). Data only until a renderer creates the GPU
// side; Create() checks the size and marks it ready.
#include "engine/core/asset.h"

namespace engine {

class RenderTexture : public Asset {
  VESK_TYPE(RenderTexture, Asset)
  static void RegisterType();

  static constexpr int kMaxSide = 8192;  // pixels

  RenderTexture() = default;
  RenderTexture(int w, int h, int depthBits) : width(w), height(h), depth(depthBits) {}

  int width = 256;   // pixels [1, kMaxSide]
  int height = 256;  // pixels [1, kMaxSide]
  int depth = 24;    // depth buffer bits: 0, 16, 24 or 32

  // False (logged, not created) when the size or depth is out of its limits.
  [[nodiscard]] bool Create();
  void Release() { created_ = false; }
  [[nodiscard]] bool IsCreated() const { return created_; }
  [[nodiscard]] float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f; }

 private:
  bool created_ = false;
};

}  // namespace engine
