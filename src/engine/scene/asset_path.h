#pragma once
// Asset paths as scenes write them: relative to the asset root ("data/levels.asset.yaml", with
// or without the "asset:" prefix). Absolute paths and paths that climb out of the root are refused.
#include <string>
#include <string_view>

namespace engine {

class AssetPath {
 public:
  AssetPath() = delete;

  static constexpr std::string_view kPrefix = "asset:";

  [[nodiscard]] static bool HasPrefix(std::string_view text) { return text.starts_with(kPrefix); }
  // The normalised relative path ("a/b.asset.yaml") in `out`, or false with the reason.
  [[nodiscard]] static bool Normalize(std::string_view text, std::string& out, std::string& reason);
};

}  // namespace engine
