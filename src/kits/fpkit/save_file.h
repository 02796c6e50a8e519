#pragma once
// The saved-game file: JSON text of keyed records, written atomically (temporary file, flush
// and fsync, rename, fsync of the directory) so a crash leaves the old file or the new one,
// never half of either.
#include "kits/fpkit/save_record.h"
#include "kits/fpkit/save_result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fpkit {

struct SaveEntry {
  std::string key;
  SaveRecord record;
};

class SaveFile {
 public:
  static constexpr int kVersion = 1;

  [[nodiscard]] static std::string Serialize(const std::vector<SaveEntry>& entries);
  // Refuses anything that is not a complete file of this version: the error says what is wrong.
  [[nodiscard]] static SaveResult Parse(std::string_view text, std::vector<SaveEntry>& out);

  [[nodiscard]] static SaveResult WriteAtomically(const std::filesystem::path& file, std::string_view contents);
  [[nodiscard]] static SaveResult Read(const std::filesystem::path& file, std::string& out);
};

}  // namespace fpkit
