#pragma once
// A 2D texture: colour images (from pixels or image files through stb_image, optionally sRGB and
// mipmapped), single-channel atlases, colour targets and depth maps for shadows.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine::gpu {

enum class TextureFormat { Rgba8, Srgba8, R8, Rgba16F, Depth24 };

struct TextureOptions {
  bool mipmaps = true;
  bool repeat = true;     // else clamp to edge
  bool nearest = false;   // else linear (trilinear with mipmaps)
  bool depthCompare = false;  // depth maps read through sampler2DShadow
};

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // `pixels` may be null (contents undefined). Rows bottom to top, tightly packed.
  [[nodiscard]] static std::unique_ptr<Texture> Create(int width, int height, TextureFormat format,
                                                       const void* pixels, TextureOptions options = {});
  // PNG, JPEG, TGA... read with stb_image; null with `error` naming the file and the reason.
  [[nodiscard]] static std::unique_ptr<Texture> Load(const std::filesystem::path& file, bool srgb,
                                                     std::string& error, TextureOptions options = {});
  // A magenta and black checker: what a missing texture draws as, so the fault is seen.
  [[nodiscard]] static std::unique_ptr<Texture> Placeholder();

  // Rewrites a region (atlases); regenerates mipmaps when it has them.
  void Update(int x, int y, int width, int height, const void* pixels);

  [[nodiscard]] unsigned id() const { return id_; }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] TextureFormat format() const { return format_; }

 private:
  Texture() = default;
  unsigned id_ = 0;
  int width_ = 0;
  int height_ = 0;
  TextureFormat format_ = TextureFormat::Rgba8;
  bool mipmaps_ = false;
};

}  // namespace engine::gpu
