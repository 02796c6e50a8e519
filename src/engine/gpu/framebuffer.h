#pragma once
// An off-screen target: an optional colour texture and an optional depth attachment (a texture
// for shadow maps, else a renderbuffer). Framebuffer 0 is the window's (or offscreen surface's).
#include "engine/gpu/texture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::gpu {

class Framebuffer {
 public:
  ~Framebuffer();
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  // Colour of `colorFormat` unless `withColor` is false; depth as a sampled texture when
  // `depthTexture`, else a renderbuffer (or none when `withDepth` is false). Null (with `error`)
  // when the driver refuses the combination.
  struct Desc {
    int width = 1;
    int height = 1;
    bool withColor = true;
    TextureFormat colorFormat = TextureFormat::Rgba8;
    bool withDepth = true;
    bool depthTexture = false;
  };
  [[nodiscard]] static std::unique_ptr<Framebuffer> Create(const Desc& desc, std::string& error);

  [[nodiscard]] unsigned id() const { return id_; }
  [[nodiscard]] int width() const { return desc_.width; }
  [[nodiscard]] int height() const { return desc_.height; }
  [[nodiscard]] Texture* color() const { return color_.get(); }
  [[nodiscard]] Texture* depth() const { return depth_.get(); }

 private:
  Framebuffer() = default;
  unsigned id_ = 0;
  unsigned depthRenderbuffer_ = 0;
  Desc desc_;
  std::unique_ptr<Texture> color_;
  std::unique_ptr<Texture> depth_;
};

// RGBA8 rows of the bound read framebuffer, top row first (as image files store them).
[[nodiscard]] std::vector<unsigned char> ReadPixelsTopDown(int width, int height);

}  // namespace engine::gpu
