#pragma once
// The worker-thread half of a scene load: reads and parses the scene file and every template
// and data asset it names (transitively), as plain data. Touches no engine state.
#include "engine/scene/build_session.h"

#include <filesystem>
#include <string>

namespace engine {

struct PreparedScene {
  ParsedFile scene;
  PrefetchedFiles files;  // templates and assets by relative path
  std::size_t bytes = 0;  // text read in all
};

class ScenePreparer {
 public:
  ScenePreparer() = delete;

  static constexpr std::size_t kMaxFiles = 2000;

  // `scenePath` is relative to `root`.
  [[nodiscard]] static PreparedScene Prepare(const std::filesystem::path& root, const std::string& scenePath);
  // Reads ahead what an already parsed file names.
  static void PrefetchDependencies(const std::filesystem::path& root, const DataNode& node, PreparedScene& out);
};

}  // namespace engine
