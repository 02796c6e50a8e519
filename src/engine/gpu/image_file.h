#pragma once
// Image files without a GPU: PNG writing for screenshots and reading back for tests.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::gpu {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom
};

// False when the file cannot be written (the folder is created when missing).
[[nodiscard]] bool WritePng(const std::filesystem::path& file, const Image& image);
// Empty image when the file cannot be read.
[[nodiscard]] Image ReadImage(const std::filesystem::path& file);

}  // namespace engine::gpu
