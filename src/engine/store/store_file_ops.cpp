#include "engine/store/store_file_ops.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace engine::store_file_ops {
namespace {

constexpr std::uintmax_t kSmallestPage = 512;
constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero

}  // namespace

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

}  // namespace engine::store_file_ops
