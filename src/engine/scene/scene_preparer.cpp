/*
 * Reads a scene file and the files it names into plain data. Prepare parses the scene, then
 * PrefetchDependencies works through a list of paths that Collect gathers from each parsed tree.
 */
#include "engine/scene/scene_preparer.h"

#include "engine/scene/asset_path.h"
#include "engine/scene/data_parser.h"

#include <vector>

namespace engine {
namespace {

void Collect(const DataNode& n, std::vector<std::string>& out) {
  if (n.isScalar()) {
    if (AssetPath::HasPrefix(n.text)) out.push_back(n.text);
    return;
  }
  for (std::size_t i = 0; i < n.items.size(); ++i) {
    // A scalar under the key "template" counts as a path even without the asset prefix that other
    // scalars need.
    if (n.isMap() && n.keys[i].text == "template" && n.items[i].isScalar()) out.push_back(n.items[i].text);
    else Collect(n.items[i], out);
  }
}

}  // namespace

void ScenePreparer::PrefetchDependencies(const std::filesystem::path& root, const DataNode& node, PreparedScene& out) {
  std::vector<std::string> todo;
  Collect(node, todo);
  while (!todo.empty() && out.files.size() < kMaxFiles) {
    const std::string path = std::move(todo.back());
    todo.pop_back();
    std::string key, reason;
    // Skipping known keys also ends cycles: two templates that name each other are read once each.
    if (!AssetPath::Normalize(path, key, reason) || out.files.count(key)) continue;
    ParsedFile f = DataParser::ReadAndParse(root / key, key);
    out.bytes += f.bytes;
    if (f.root) Collect(*f.root, todo);
    // Files that failed to parse are stored too, with their errors.
    out.files.emplace(key, std::move(f));
  }
}

PreparedScene ScenePreparer::Prepare(const std::filesystem::path& root, const std::string& scenePath) {
  PreparedScene out;
  std::string key, reason;
  if (!AssetPath::Normalize(scenePath, key, reason)) {
    out.scene.file = scenePath;
    out.scene.errors.push_back({scenePath, 0, 0, reason});
    return out;
  }
  out.scene = DataParser::ReadAndParse(root / key, key);
  out.bytes = out.scene.bytes;
  if (out.scene.root) PrefetchDependencies(root, *out.scene.root, out);
  return out;
}

}  // namespace engine
