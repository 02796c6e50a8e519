#pragma once
// Reads YAML text into a DataNode tree. Pure data: safe on any thread. Refuses texts over
// kMaxFileBytes, NUL bytes and invalid UTF-8, data nested deeper than kMaxDepth levels (aliases
// count as deep as what they expand to) and trees of more than twice the text's size in values
// or more than kMaxValues (alias expansions included).
#include "engine/scene/data_node.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataParser {
 public:
  DataParser() = delete;

  static constexpr int kMaxDepth = 400;  // nested maps and sequences
  // Largest scene, template or asset file [bytes]: the shipped ones are a few KB, a 10,000-object
  // scene about 2 MB.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;
  // Most values (scalars, keys, maps, sequences) one parse may build, about 400 MB of tree.
  static constexpr std::size_t kMaxValues = 4'000'000;
  // Scene files at least this large parse their root objects on several threads [bytes].
  static constexpr std::size_t kSliceBytes = 64 * 1024;

  // `file` names the text in error messages. `maxThreads` bounds the threads a big scene file
  // may use (0: up to 8, as the machine has cores).
  [[nodiscard]] static ParsedFile Parse(std::string_view text, std::string file, std::size_t maxThreads = 0);
  // Reads and parses `path`; a file that cannot be read gives one error.
  [[nodiscard]] static ParsedFile ReadAndParse(const std::filesystem::path& path, std::string file);
  // The whole file, or false when it cannot be read.
  [[nodiscard]] static bool ReadText(const std::filesystem::path& path, std::string& out);

 private:
  // Parses "objects:" and its block list in slices cut between root entries; false (and `out`
  // untouched) when the text cannot be cut safely or a slice does not parse on its own.
  static bool ParseSlices(std::string_view text, ParsedFile& out, std::size_t maxThreads);
};

}  // namespace engine
