#include "engine/nav/nav_mesh_cache.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

struct Header {
  std::uint32_t magic;
  std::uint32_t version;
  std::uint64_t inputHash;
  std::uint64_t size;
  std::uint64_t checksum;
};
static_assert(sizeof(Header) == 32);

}  // namespace

std::uint64_t NavMeshCache::Checksum(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < size; ++i) {
    h ^= data[i];
    h *= 1099511628211ull;
  }
  return h;
}

std::filesystem::path NavMeshCache::FileFor(const std::filesystem::path& dir, std::uint64_t inputHash) {
  return dir / fmt::format("navmesh-{:016x}.bin", inputHash);
}

std::optional<std::vector<std::uint8_t>> NavMeshCache::Load(const std::filesystem::path& dir, std::uint64_t inputHash) {
  std::ifstream in(FileFor(dir, inputHash), std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < sizeof(Header)) return std::nullopt;
  Header h;
  std::memcpy(&h, file.data(), sizeof h);
  if (h.magic != kMagic || h.version != kVersion || h.inputHash != inputHash || h.size != file.size() - sizeof(Header))
    return std::nullopt;
  std::vector<std::uint8_t> payload(file.begin() + sizeof(Header), file.end());
  if (Checksum(payload.data(), payload.size()) != h.checksum) return std::nullopt;
  return payload;
}

bool NavMeshCache::Save(const std::filesystem::path& dir, std::uint64_t inputHash,
                        const std::vector<std::uint8_t>& payload) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = FileFor(dir, inputHash);
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const Header h{kMagic, kVersion, inputHash, payload.size(), Checksum(payload.data(), payload.size())};
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    if (!out) return false;
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

}  // namespace engine
