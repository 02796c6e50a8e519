/*
 * Converts between image files and tightly packed RGBA8 rows in memory, through stb.
 */
#include "engine/gpu/image_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <system_error>

namespace engine::gpu {

bool WritePng(const std::filesystem::path& file, const Image& image) {
  // The size must match exactly, as the writer reads width * 4 bytes for each row without knowing
  // where the vector ends.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    return false;
  std::error_code ec;
  // The error code only keeps this from throwing; if the folder can't be made, the write below
  // fails and returns false.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

Image ReadImage(const std::filesystem::path& file) {
  Image img;
  int channels = 0;
  // The flip flag is global to stb and Texture::Load sets it to 1, so it is cleared here to keep
  // rows top to bottom.
  stbi_set_flip_vertically_on_load(0);
  stbi_uc* data = stbi_load(file.string().c_str(), &img.width, &img.height, &channels, 4);
  if (!data) return {};
  img.rgba.assign(data, data + static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
  stbi_image_free(data);
  return img;
}

}  // namespace engine::gpu
