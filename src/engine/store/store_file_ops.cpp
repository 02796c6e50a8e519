#include "engine/store/store_file_ops.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

namespace engine::store_file_ops {
namespace {

constexpr std::array<std::string_view, 2> kCompanions = {"-wal", "-shm"};
constexpr std::uintmax_t kSmallestPage = 512;
constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

}  // namespace

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  auto out = file;
  out += std::string(suffix);
  return out;
}

std::optional<std::string> HeaderProblem(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::is_directory(status)) return "it is a directory";
  if (!std::filesystem::is_regular_file(status)) return "it is not a regular file";
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;  // let SQLite report what is wrong with reading it
  // We write a whole first page the moment we create the file, so an empty or partial first
  // page was not left by us.
  if (size == 0) return "the file is empty";
  if (size < kSmallestPage) return "the file is shorter than one database page";
  std::ifstream in(file, std::ios::binary);
  char head[sizeof kMagic] = {};
  if (!in.read(head, sizeof head)) return std::nullopt;
  if (std::memcmp(head, kMagic, sizeof kMagic) != 0) return "it is not a SQLite database";
  return std::nullopt;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error) {
  const auto base = WithSuffix(file, fmt::format(".corrupt-{}", UtcStamp()));
  auto aside = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
    aside = WithSuffix(base, fmt::format("-{}", n));
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (auto suffix : kCompanions) {
    const auto from = WithSuffix(file, suffix);
    if (!std::filesystem::exists(from, ec)) continue;
    std::filesystem::rename(from, WithSuffix(aside, suffix), ec);
    if (ec) std::filesystem::remove(from, ec);
  }
  (void)SyncDirectory(file.parent_path());
  return aside;
}

void RemoveCompanions(const std::filesystem::path& file) {
  std::error_code ec;
  for (auto suffix : kCompanions) std::filesystem::remove(WithSuffix(file, suffix), ec);
}

bool SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace engine::store_file_ops
