#pragma once
// Writing and moving files so that a crash or power loss at any moment leaves either the old
// state or the new one on disk, never half of either, and never loses a file by overwriting it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DurableFile {
 public:
  DurableFile() = delete;

  // Replaces `file` with `contents`: written to `<file>.tmp`, flushed and fsynced, renamed over
  // `file`, then the folder is fsynced so the rename itself survives power loss. On failure the
  // previous `file` is untouched, the temporary file is removed, false is returned and `error`
  // names the step and the reason. The folder must exist.
  [[nodiscard]] static bool WriteAtomically(const std::filesystem::path& file,
                                            std::string_view contents, std::string& error);

  // Renames `file` to `<file>.<tag>-<UTC time>`, adding `-2`, `-3`... when that name is taken:
  // the rename refuses to replace anything (renameat2 RENAME_NOREPLACE, or link and unlink where
  // the file system lacks it), so an earlier file moved aside is never lost. SQLite's `-wal` and
  // `-shm` companions follow under the new name; one that cannot follow is removed, since a stale
  // log next to a fresh database would be replayed into it. The folder is fsynced afterwards.
  // Returns the new path, or nullopt with `error` set when `file` itself could not be moved.
  [[nodiscard]] static std::optional<std::filesystem::path> MoveAside(
      const std::filesystem::path& file, std::string_view tag, std::string& error);

  // Removes `file`'s -wal and -shm companions.
  static void RemoveCompanions(const std::filesystem::path& file);

  // Makes the creation, rename or removal of entries in `dir` durable (empty: the working
  // folder). False when it could not be synced.
  [[nodiscard]] static bool SyncDirectory(const std::filesystem::path& dir);

  // `file` with `suffix` appended to its last component.
  [[nodiscard]] static std::filesystem::path WithSuffix(const std::filesystem::path& file,
                                                        std::string_view suffix);
};

}  // namespace engine
