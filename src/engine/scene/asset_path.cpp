/*
 * Reduces an asset path to one normalised spelling, so that different ways of writing it give the
 * same key, and refuses what points outside the root.
 */
#include "engine/scene/asset_path.h"

#include <filesystem>

namespace engine {

bool AssetPath::Normalize(std::string_view text, std::string& out, std::string& reason) {
  if (HasPrefix(text)) text.remove_prefix(kPrefix.size());
  if (text.empty()) {
    reason = "empty asset path";
    return false;
  }
  if (text.find('\0') != std::string_view::npos) {
    reason = "asset path holds a NUL character";
    return false;
  }
  const std::filesystem::path p(text);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
    reason = "asset path '" + std::string(text) + "' must be relative to assets/";
    return false;
  }
  const std::filesystem::path n = p.lexically_normal();
  const std::string s = n.generic_string();
  // After normalising, a relative path can keep ".." only at its front: "a/../../b" becomes "../b"
  // and is refused, while "a/../b" becomes "b" and passes.
  if (s.empty() || s == "." || s == ".." || s.starts_with("../") || s.ends_with("/")) {
    reason = "asset path '" + std::string(text) + "' leaves assets/";
    return false;
  }
  out = s;
  return true;
}

}  // namespace engine
