#pragma once
// Baked meshes on disk, one file per input hash: a header (magic, format version, input hash,
// size, checksum of the payload) then the payload. A file that fails any check is not used.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

class NavMeshCache {
 public:
  static constexpr std::uint32_t kMagic = 0x4d4e4b56;  // "VKNM" little-endian
  static constexpr std::uint32_t kVersion = 1;

  [[nodiscard]] static std::filesystem::path FileFor(const std::filesystem::path& dir, std::uint64_t inputHash);
  // The payload, or nothing when the file is missing, damaged, made from other inputs, larger
  // than any bake, unreadable (a folder, a read error) or holds a tile that is not sound; all but
  // a missing file log one warning. Reads the header before the payload. Never throws.
  [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Load(const std::filesystem::path& dir,
                                                                     std::uint64_t inputHash);
  // Written atomically (DurableFile), so a crash never leaves half a file.
  [[nodiscard]] static bool Save(const std::filesystem::path& dir, std::uint64_t inputHash,
                                 const std::vector<std::uint8_t>& payload);
  [[nodiscard]] static std::uint64_t Checksum(const std::uint8_t* data, std::size_t size);
};

}  // namespace engine
