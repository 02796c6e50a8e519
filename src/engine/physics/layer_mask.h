#pragma once
// The 32 object layers by name. Names come from assets/config/layers.yaml (loaded on first use
// unless LoadNames was called); a mask has bit `layer` set for each layer it includes.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  // The layer index [0, 31] of a name, or -1 when no layer has it.
  [[nodiscard]] static int NameToLayer(std::string_view name);
  // The name of a layer; empty when unnamed or out of range.
  [[nodiscard]] static std::string LayerToName(int layer);
  // A mask of the named layers; unknown names add nothing.
  template <typename... Names>
  [[nodiscard]] static int GetMask(const Names&... names) {
    return GetMaskOf({std::string_view(names)...});
  }
  [[nodiscard]] static int GetMaskOf(std::initializer_list<std::string_view> names);

  // Replaces every name with those of a YAML file (`layers: {index: name}`); on failure the
  // names stay as they were and false is returned.
  [[nodiscard]] static bool LoadNames(const std::filesystem::path& file);
  // Names one layer at run time [0, 31]; an empty name clears it.
  static void SetLayerName(int layer, std::string name);
  // The file read when nothing was loaded yet.
  [[nodiscard]] static std::filesystem::path DefaultNamesFile();
};

}  // namespace engine
