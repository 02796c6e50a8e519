#pragma once
// Content checks for level designers (vesk --check): builds scene, template and data asset
// files in a scratch world against the meta registry, without activating or running anything,
// and reports every error with file, line, column and reason. build.yaml is checked too.
#include "engine/scene/load_error.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class SceneChecker {
 public:
  SceneChecker() = delete;

  // Errors of one file; asset and template references resolve under `assetRoot`.
  [[nodiscard]] static LoadErrors Check(const std::filesystem::path& file, const std::filesystem::path& assetRoot);
  // The same for text; the kind of file comes from the end of `file` ("x.scene.yaml", ...).
  [[nodiscard]] static LoadErrors CheckText(std::string_view text, const std::string& file,
                                            const std::filesystem::path& assetRoot);
};

}  // namespace engine
