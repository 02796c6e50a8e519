#pragma once
// Loads data assets (*.asset.yaml) and templates (*.template.yaml) once per run and hands out
// the same instance to every scene and template that names them. Lives in the world as a
// system, so assets last as long as the game. Paths are relative to the asset root.
#include "engine/core/asset.h"
#include "engine/core/system_order.h"
#include "engine/core/world_system.h"
#include "engine/scene/build_session.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Template;
class World;

class AssetDatabase : public WorldSystem {
 public:
  [[nodiscard]] int order() const override { return OrderOf(SystemSlot::Assets); }
  explicit AssetDatabase(std::filesystem::path root = DefaultRoot());
  ~AssetDatabase() override;

  // The source tree's assets/ folder.
  [[nodiscard]] static std::filesystem::path DefaultRoot();
  // The world's database, added with the default root when it has none.
  static AssetDatabase& Of(World& world);

  [[nodiscard]] const std::filesystem::path& root() const { return root_; }
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

  // The asset at `path` ("data/x.asset.yaml", "asset:" prefix optional), loaded on first use.
  // Null on failure: `reason` says why in one line, `fileErrors` gets the errors inside the
  // asset's own file. `prefetched` holds files already read on a worker.
  [[nodiscard]] Asset* Load(std::string_view path, LoadErrors& fileErrors, std::string& reason,
                            const PrefetchedFiles* prefetched = nullptr);
  // The same, logging the errors.
  [[nodiscard]] Asset* Load(std::string_view path);
  template <typename T>
  [[nodiscard]] T* Load(std::string_view path) {
    Asset* a = Load(path);
    return a && a->GetType().IsA(T::StaticType()) ? static_cast<T*>(a) : nullptr;
  }
  [[nodiscard]] Template* LoadTemplate(std::string_view path, LoadErrors& fileErrors, std::string& reason,
                                       const PrefetchedFiles* prefetched = nullptr);

  // Builds an asset from an already parsed file without caching it (content checks).
  [[nodiscard]] std::unique_ptr<Asset> Create(const ParsedFile& file, LoadErrors& errors,
                                              const PrefetchedFiles* prefetched = nullptr);

  [[nodiscard]] std::size_t loadedCount() const { return assets_.size(); }

 private:
  std::filesystem::path root_;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
  std::set<std::string, std::less<>> loading_;  // to refuse assets that name themselves
};

}  // namespace engine
