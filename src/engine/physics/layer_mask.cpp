/*
 * Keeps one process-wide table of layer names and turns names into indices and bit masks. Lookups
 * and SetLayerName go through Loaded, which fills the table on first use; LoadNames replaces the
 * whole table, but only after a file was read to its end.
 */
#include "engine/physics/layer_mask.h"

#include "engine/core/log.h"

#include <yaml-cpp/yaml.h>

#include <array>

namespace engine {
namespace {

struct Names {
  std::array<std::string, LayerMask::kLayerCount> layer;
  bool loaded = false;
};

// A function-local static is built on the first call, so static initialisers elsewhere can use it
// in whatever order they run.
Names& Table() {
  static Names names;
  return names;
}

// Built-in names, used when the file cannot be read.
void SetBuiltIn(Names& n) {
  n.layer = {};
  n.layer[0] = "Default";
  n.layer[1] = "TransparentFX";
  n.layer[2] = "Ignore Raycast";
  n.layer[4] = "Water";
  n.layer[5] = "UI";
}

Names& Loaded() {
  Names& n = Table();
  if (!n.loaded) {
    // Set before the read, so a failing file is tried once and not on each lookup. The built-in
    // names go in first because a failed LoadNames leaves the table alone.
    n.loaded = true;
    SetBuiltIn(n);
    if (!LayerMask::LoadNames(LayerMask::DefaultNamesFile()))
      Log::Warning("layer names: {} unreadable, built-in names used", LayerMask::DefaultNamesFile().string());
  }
  return n;
}

}  // namespace

std::filesystem::path LayerMask::DefaultNamesFile() {
  return std::filesystem::path(VESK_SOURCE_DIR) / "assets" / "config" / "layers.yaml";
}

bool LayerMask::LoadNames(const std::filesystem::path& file) {
  // Names gather here first, so an exception halfway leaves the table untouched; indices the file
  // leaves out end up unnamed.
  std::array<std::string, kLayerCount> read{};
  try {
    const YAML::Node root = YAML::LoadFile(file.string());
    const YAML::Node layers = root["layers"];
    if (!layers || !layers.IsMap()) return false;
    for (const auto& entry : layers) {
      const int index = entry.first.as<int>();
      if (index < 0 || index >= kLayerCount) {
        Log::Warning("layer names: index {} out of range [0, 31] in {}", index, file.string());
        continue;
      }
      read[static_cast<std::size_t>(index)] = entry.second.as<std::string>();
    }
  } catch (const std::exception& e) {
    Log::Warning("layer names: cannot read {}: {}", file.string(), e.what());
    return false;
  }
  Names& n = Table();
  n.loaded = true;
  n.layer = std::move(read);
  return true;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) return;
  Loaded().layer[static_cast<std::size_t>(layer)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const Names& n = Loaded();
  for (int i = 0; i < kLayerCount; ++i)
    if (n.layer[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Loaded().layer[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMaskOf(std::initializer_list<std::string_view> names) {
  // Unsigned, so that bit 31 can be set by a shift; layers 0 and 4 give 1 + 16 = 17.
  unsigned mask = 0;
  for (std::string_view name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
  return static_cast<int>(mask);
}

}  // namespace engine
