#pragma once
// The ordered list of the game's scenes (assets/build.yaml):
//   scenes:
//     - {name: menu, path: scenes/menu.scene.yaml}
// Index 0 is the first scene; paths are relative to the asset root.
#include "engine/scene/data_node.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BuildList {
 public:
  struct Entry {
    std::string name;
    std::string path;
  };

  [[nodiscard]] static bool Load(const std::filesystem::path& file, BuildList& out, LoadErrors& errors);
  [[nodiscard]] static bool FromParsed(const ParsedFile& file, BuildList& out, LoadErrors& errors);

  void Add(std::string name, std::string path) { entries_.push_back({std::move(name), std::move(path)}); }
  [[nodiscard]] int count() const { return static_cast<int>(entries_.size()); }
  // Null when out of range.
  [[nodiscard]] const Entry* at(int index) const;
  // -1 when no scene has that name.
  [[nodiscard]] int IndexOf(std::string_view name) const;
  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
