#pragma once
// File-system steps around the settings file that SQLite does not do for us: spotting a file
// that cannot be ours, moving a damaged one aside, and creating a new one atomically.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::store_file_ops {

// Why `file` (which exists) cannot be a SQLite database, or nullopt when its header looks right.
[[nodiscard]] std::optional<std::string> HeaderProblem(const std::filesystem::path& file);

// Renames `file` to `<file>.corrupt-<UTC time>[-n]`, and its -wal/-shm files to match (a stale
// WAL left beside a fresh file would be replayed into it, so one that cannot be moved is removed).
// Returns the new path, or nullopt with `error` set when `file` could not be moved.
[[nodiscard]] std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                             std::string& error);

// Removes `file`'s -wal and -shm files (used when `file` itself is gone).
void RemoveCompanions(const std::filesystem::path& file);

// Makes the rename or creation of an entry in `dir` durable. False when it could not be synced.
[[nodiscard]] bool SyncDirectory(const std::filesystem::path& dir);

[[nodiscard]] std::filesystem::path WithSuffix(const std::filesystem::path& file,
                                               std::string_view suffix);

}  // namespace engine::store_file_ops
