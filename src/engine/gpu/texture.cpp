/*
 * Creates 2D textures and refills parts of them. Load and Placeholder prepare RGBA pixels and pass
 * them to Create, which allocates storage and fixes filtering and wrapping; Update later
 * overwrites a rectangle. Create and Update both work inside a ScratchUnit and take their pixel
 * layout from GlFormat, so data given to Update must have the layout of the format chosen at
 * creation.
 */
#include "engine/gpu/texture.h"

#include "engine/gpu/gl_check.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <vector>

namespace engine::gpu {
namespace {

// Creating and updating happen on a unit the draw code never uses, so the device's cache of
// what each unit holds stays true.
constexpr GLenum kScratchUnit = GL_TEXTURE15;

// Makes the scratch unit active for one scope and then returns to the caller's unit, so the
// device's idea of the active unit stays true as well.
class ScratchUnit {
 public:
  ScratchUnit() {
    glGetIntegerv(GL_ACTIVE_TEXTURE, &previous_);
    glActiveTexture(kScratchUnit);
  }
  ~ScratchUnit() {
    // Unbinding must come before the switch back; the other way round it would clear the caller's
    // texture.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(static_cast<GLenum>(previous_));
  }
  ScratchUnit(const ScratchUnit&) = delete;
  ScratchUnit& operator=(const ScratchUnit&) = delete;

 private:
  GLint previous_ = GL_TEXTURE0;
};

struct Format {
  GLint internal;
  GLenum format;
  GLenum type;
};

// Gives the storage format and the layout of the client's pixels. ES 3.0 accepts only certain
// combinations of the three values, so they have to be changed together. Rgba16F data is four half
// floats, 8 bytes a texel.
Format GlFormat(TextureFormat f) {
  switch (f) {
    case TextureFormat::Rgba8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case TextureFormat::Srgba8: return {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case TextureFormat::Rgba16F: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case TextureFormat::Depth24: return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
  }
  return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

}  // namespace

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

std::unique_ptr<Texture> Texture::Create(int width, int height, TextureFormat format, const void* pixels,
                                         TextureOptions options) {
  std::unique_ptr<Texture> t(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->format_ = format;
  const bool depth = format == TextureFormat::Depth24;
  // Depth and half-float textures keep a single level even when mipmaps are asked for. Update
  // reads this flag too, so it won't generate any for them either.
  t->mipmaps_ = options.mipmaps && !depth && format != TextureFormat::Rgba16F;
  ScratchUnit scratch;
  glGenTextures(1, &t->id_);
  glBindTexture(GL_TEXTURE_2D, t->id_);
  // Rows are packed without padding. An R8 image 5 wide has 5-byte rows, while GL's default
  // alignment of 4 would step 8 bytes and skew it.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const Format f = GlFormat(format);
  glTexImage2D(GL_TEXTURE_2D, 0, f.internal, width, height, 0, f.format, f.type, pixels);
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const GLint mag = options.nearest ? GL_NEAREST : GL_LINEAR;
  // Without mipmaps the minifying filter must not be a mipmap one, which is GL's default: the
  // texture would count as incomplete and not sample properly.
  const GLint min = t->mipmaps_ ? (options.nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  // Makes shadow samplers return the result of reference <= stored depth instead of the depth
  // itself.
  if (depth && options.depthCompare) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  }
  // With null pixels there is nothing to reduce yet; the smaller levels are then built by the
  // first Update.
  if (t->mipmaps_ && pixels) glGenerateMipmap(GL_TEXTURE_2D);
  VESK_GL_CHECK("Texture::Create");
  return t;
}

std::unique_ptr<Texture> Texture::Load(const std::filesystem::path& file, bool srgb, std::string& error,
                                       TextureOptions options) {
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load(1);  // GL's rows run bottom to top
  // Asking for 4 channels makes stb expand grey or RGB files, so the data fits both formats used
  // below whatever `channels` reports.
  stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    error = file.string() + ": " + (reason ? reason : "cannot read the image");
    return nullptr;
  }
  auto t = Create(w, h, srgb ? TextureFormat::Srgba8 : TextureFormat::Rgba8, data, options);
  // The upload has already read the pixels by the time Create returns, so they can be freed.
  stbi_image_free(data);
  return t;
}

std::unique_ptr<Texture> Texture::Placeholder() {
  constexpr int kSide = 8;
  std::vector<unsigned char> px(kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Halving the coordinates gives squares of 2 by 2 texels: (0,0) sums to 0 and is magenta,
      // (2,0) sums to 1 and is black, (2,2) sums to 2 and is magenta again.
      const bool on = ((x / 2) + (y / 2)) % 2 == 0;
      unsigned char* p = &px[static_cast<std::size_t>((y * kSide + x) * 4)];
      p[0] = on ? 255 : 0;
      p[1] = 0;
      p[2] = on ? 255 : 0;
      p[3] = 255;
    }
  return Create(kSide, kSide, TextureFormat::Rgba8, px.data(), {false, true, true});
}

// The rectangle must lie inside the texture, with y counted from the first row uploaded. Storage
// is kept, so the id stays valid for those holding it.
void Texture::Update(int x, int y, int width, int height, const void* pixels) {
  ScratchUnit scratch;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const Format f = GlFormat(format_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, f.format, f.type, pixels);
  // The smaller levels still hold the old picture, so the whole chain is rebuilt even for a small
  // rectangle; many small updates are costly on mipmapped textures.
  if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
  VESK_GL_CHECK("Texture::Update");
}

}  // namespace engine::gpu
