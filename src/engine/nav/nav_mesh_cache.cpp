/*
 * Keeps baked tiles on disk, one file per input hash, as a 32-byte header followed by the tile
 * bytes. Save builds the whole file in memory and hands it over for one atomic write. Load checks
 * the file's kind, size, header, checksum and tile structure in that order, and gives nothing back
 * if one of them fails. A missing file is passed over silently, while other problems are logged.
 */
#include "engine/nav/nav_mesh_cache.h"

#include "engine/core/durable_file.h"
#include "engine/core/log.h"
#include "engine/nav/nav_tile_check.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// Copied to and from disk as raw memory, so the order and width of the fields are the file format,
// in the machine's byte order. A change here needs a new NavMeshCache::kVersion.
struct Header {
  std::uint32_t magic;
  std::uint32_t version;
  std::uint64_t inputHash;
  std::uint64_t size;
  std::uint64_t checksum;
};
// 4 + 4 + 8 + 8 + 8 = 32, so there is no padding whose bytes would reach the file.
static_assert(sizeof(Header) == 32);

// Reads exactly `size` bytes at `offset`; false on an error or a short file.
bool ReadAt(int fd, void* out, std::size_t size, off_t offset) {
  auto* at = static_cast<char*>(out);
  while (size > 0) {
    const ssize_t n = ::pread(fd, at, size, offset);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before the requested bytes arrived.
    if (n <= 0) return false;
    at += n;
    offset += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Closes its descriptor on every return path; a copy would close the same one twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

// Why the cache file cannot be used, or nullopt with `payload` filled.
std::optional<std::string> ReadPayload(const std::filesystem::path& path, std::uint64_t inputHash,
                                       std::vector<std::uint8_t>& payload) {
  // Non-blocking so a named pipe in its place cannot stall the load; regular files ignore it.
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return fmt::format("cannot open it: {}", std::strerror(errno));
  struct stat st{};
  // Asks about the open descriptor, not the path, so the answer holds for the file actually read.
  if (::fstat(fd.get(), &st) != 0) return fmt::format("cannot read it: {}", std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  // The header first: a file of the wrong size or inputs is refused before its payload is read.
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);
  if (fileSize < sizeof(Header)) return "it is shorter than its header";
  // Bounds the allocation below. The subtraction cannot wrap, because shorter files have already
  // been refused.
  if (fileSize - sizeof(Header) > NavTileCheck::kMaxTileBytes)
    return fmt::format("{} bytes is more than any bake makes", fileSize);
  Header h{};
  if (!ReadAt(fd.get(), &h, sizeof h, 0)) return fmt::format("cannot read it: {}", std::strerror(errno));
  if (h.magic != NavMeshCache::kMagic || h.version != NavMeshCache::kVersion) return "not a cache file of this version";
  // The file name carries the hash too, but a renamed or copied file is caught only here.
  if (h.inputHash != inputHash) return "made from other inputs";
  if (h.size != fileSize - sizeof(Header)) return "its size does not match its header";
  payload.resize(static_cast<std::size_t>(h.size));
  if (!ReadAt(fd.get(), payload.data(), payload.size(), sizeof(Header)))
    return fmt::format("cannot read it: {}", errno ? std::strerror(errno) : "it ended early");
  if (NavMeshCache::Checksum(payload.data(), payload.size()) != h.checksum) return "its checksum does not match";
  // A checksum only shows the bytes are as written; what they claim is checked like any input.
  if (auto problem = NavTileCheck::Problem(payload)) return "its tile is not sound: " + *problem;
  return std::nullopt;
}

}  // namespace

// Each byte is mixed in before the multiplication, so order counts as well as content, and
// unsigned overflow simply wraps. A different formula would make existing files fail their check.
std::uint64_t NavMeshCache::Checksum(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < size; ++i) {
    h ^= data[i];
    h *= 1099511628211ull;
  }
  return h;
}

std::filesystem::path NavMeshCache::FileFor(const std::filesystem::path& dir, std::uint64_t inputHash) {
  // Padded to sixteen hex digits: hash 255 gives navmesh-00000000000000ff.bin.
  return dir / fmt::format("navmesh-{:016x}.bin", inputHash);
}

std::optional<std::vector<std::uint8_t>> NavMeshCache::Load(const std::filesystem::path& dir, std::uint64_t inputHash) {
  const std::filesystem::path path = FileFor(dir, inputHash);
  struct stat st{};
  // lstat does not follow links, so a dangling link goes on to ReadPayload and is logged instead
  // of passing as not baked.
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return std::nullopt;  // not baked yet
  std::vector<std::uint8_t> payload;
  std::optional<std::string> problem;
  // The payload can be large, so running out of memory counts as an unusable file and does not end
  // the load.
  try {
    problem = ReadPayload(path, inputHash, payload);
  } catch (const std::bad_alloc&) {
    problem = "not enough memory to read it";
  }
  if (problem) {
    Log::Warning("navigation mesh: cache file {} is not used ({}); baking again", path.string(), *problem);
    return std::nullopt;
  }
  return payload;
}

bool NavMeshCache::Save(const std::filesystem::path& dir, std::uint64_t inputHash,
                        const std::vector<std::uint8_t>& payload) {
  std::error_code ec;
  // Passing ec keeps a failure here from throwing.
  std::filesystem::create_directories(dir, ec);
  const Header h{kMagic, kVersion, inputHash, payload.size(), Checksum(payload.data(), payload.size())};
  std::string contents(sizeof h + payload.size(), '\0');
  std::memcpy(contents.data(), &h, sizeof h);
  // An empty vector may return a null pointer, which memcpy must not be given even for zero bytes.
  if (!payload.empty()) std::memcpy(contents.data() + sizeof h, payload.data(), payload.size());
  std::string error;
  return DurableFile::WriteAtomically(FileFor(dir, inputHash), contents, error);
}

}  // namespace engine
