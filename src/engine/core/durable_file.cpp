/*
 * Replaces files and moves them aside using raw POSIX calls, because the order of write, fsync and
 * rename decides what survives a crash. New contents go to a temporary neighbour that is renamed
 * into place once complete; old files are renamed without replacing anything. Failures come back
 * as a return value plus a message built from the errno of the failing step.
 */
#include "engine/core/durable_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<std::string_view, 2> kCompanions = {"-wal", "-shm"};

// Takes the error code as an argument because RenameNoReplace returns its code instead of leaving
// it in errno.
std::string Why(std::string_view step, const std::filesystem::path& path, int err) {
  return fmt::format("cannot {} {}: {}", step, path.string(), std::strerror(err));
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

// write() may accept less than it was given: if 4096 of 10000 bytes go through, the next round
// sends the remaining 5904. On false, errno still belongs to the failed write, and the caller
// reads it.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// rename() that fails with EEXIST instead of replacing `to`. 0 or an errno value.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two codes mean the flag or the call is unsupported; others, such as EEXIST, are the real
  // answer and must not reach the fallback.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without RENAME_NOREPLACE: a hard link never replaces either.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) {
    // Saved first, since undoing the link can overwrite errno.
    const int err = errno;
    ::unlink(to.c_str());
    return err;
  }
  return 0;
}

}  // namespace

std::filesystem::path DurableFile::WithSuffix(const std::filesystem::path& file,
                                              std::string_view suffix) {
  auto out = file;
  out += std::string(suffix);
  return out;
}

bool DurableFile::SyncDirectory(const std::filesystem::path& dir) {
  // The parent path of a bare file name is empty, which open() would reject.
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool DurableFile::WriteAtomically(const std::filesystem::path& file, std::string_view contents,
                                  std::string& error) {
  // In the same folder, hence normally on the same file system, which rename() needs. A leftover
  // from an interrupted run is truncated.
  const auto temp = WithSuffix(file, ".tmp");
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Why("create", temp, errno);
    return false;
  }
  bool ok = WriteAll(fd, contents);
  if (!ok) error = Why("write", temp, errno);
  // Must come before the rename; otherwise the final name could point to incomplete data after
  // power loss.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = Why("flush", temp, errno);
  }
  // Closes after a failure too, but keeps the earlier error message.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = Why("close", temp, errno);
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    error = Why("rename it to", file, errno);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename is only durable once the folder is synced; the data already is, so a folder that
  // cannot be synced (some file systems refuse) is not a failed write.
  (void)SyncDirectory(file.parent_path());
  return true;
}

std::optional<std::filesystem::path> DurableFile::MoveAside(const std::filesystem::path& file,
                                                            std::string_view tag,
                                                            std::string& error) {
  const auto base = WithSuffix(file, fmt::format(".{}-{}", tag, UtcStamp()));
  auto aside = base;
  int err = RenameNoReplace(file, aside);
  // Only a taken name is retried. The counter is added to `base`, giving `-2` then `-3`, not
  // `-2-3`.
  for (int n = 2; err == EEXIST && n < 10'000; ++n) {
    aside = WithSuffix(base, fmt::format("-{}", n));
    err = RenameNoReplace(file, aside);
  }
  if (err != 0) {
    error = Why("move", file, err);
    return std::nullopt;
  }
  for (auto suffix : kCompanions) {
    const auto from = WithSuffix(file, suffix);
    struct stat st{};
    if (::lstat(from.c_str(), &st) != 0) continue;
    // Built from `aside`, counter included, because SQLite finds a log by its database's full
    // name.
    if (RenameNoReplace(from, WithSuffix(aside, suffix)) != 0) ::unlink(from.c_str());
  }
  (void)SyncDirectory(file.parent_path());
  return aside;
}

void DurableFile::RemoveCompanions(const std::filesystem::path& file) {
  std::error_code ec;
  // The error code is ignored, so a missing companion does not stop the loop.
  for (auto suffix : kCompanions) std::filesystem::remove(WithSuffix(file, suffix), ec);
}

}  // namespace engine
