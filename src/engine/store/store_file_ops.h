#pragma once
// Spotting a settings file that cannot be ours before SQLite opens it (moving files is
// DurableFile's).
#include <filesystem>
#include <optional>
#include <string>

namespace engine::store_file_ops {

// Why `file` (which exists) cannot be a SQLite database, or nullopt when its header looks right.
[[nodiscard]] std::optional<std::string> HeaderProblem(const std::filesystem::path& file);

}  // namespace engine::store_file_ops
