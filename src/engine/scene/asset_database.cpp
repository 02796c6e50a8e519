/*
 * Turns asset paths into live objects, one per normalised path. Load normalises the path, answers
 * from assets_ if it can, and otherwise takes the parsed file from `prefetched` or from disk. A
 * template is handed its parsed tree, while a data asset goes through Create, which writes its
 * fields and then resolves references in a BuildSession of its own. A result enters assets_ only
 * once it is complete, and loading_ marks the data assets still being built. The map owns the
 * objects; callers get raw pointers.
 */
#include "engine/scene/asset_database.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/asset_path.h"
#include "engine/scene/data_parser.h"
#include "engine/scene/field_writer.h"
#include "engine/scene/reference_resolver.h"
#include "engine/scene/template.h"

#include <limits>

namespace engine {

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}
AssetDatabase::~AssetDatabase() = default;

std::filesystem::path AssetDatabase::DefaultRoot() { return std::filesystem::path(VESK_SOURCE_DIR) / "assets"; }

AssetDatabase& AssetDatabase::Of(World& world) {
  if (auto* db = world.GetSystem<AssetDatabase>()) return *db;
  return world.AddSystem<AssetDatabase>();
}

Asset* AssetDatabase::Load(std::string_view path) {
  LoadErrors errors;
  std::string reason;
  Asset* a = Load(path, errors, reason);
  for (const LoadError& e : errors) Log::Error("{}", e.ToString());
  if (!a) Log::Error("{}", reason);
  return a;
}

Template* AssetDatabase::LoadTemplate(std::string_view path, LoadErrors& fileErrors, std::string& reason,
                                      const PrefetchedFiles* prefetched) {
  Asset* a = Load(path, fileErrors, reason, prefetched);
  if (!a) return nullptr;
  // Load caches whatever kind of asset the path names, so a data asset asked for here is built and
  // stays in assets_ even though this call fails.
  if (!a->GetType().IsA(Template::StaticType())) {
    reason = fmt::format("'{}' is a {}, not a template (*.template.yaml)", path, a->GetType().name);
    return nullptr;
  }
  return static_cast<Template*>(a);
}

Asset* AssetDatabase::Load(std::string_view path, LoadErrors& fileErrors, std::string& reason,
                           const PrefetchedFiles* prefetched) {
  std::string key;
  if (!AssetPath::Normalize(path, key, reason)) return nullptr;
  // A hit returns before root_ or `prefetched` is looked at, so neither affects an asset that is
  // already loaded.
  if (auto it = assets_.find(key); it != assets_.end()) return it->second.get();
  // An asset being built is not in assets_ yet, only in loading_. If building a.asset.yaml leads
  // to another Load of a.asset.yaml, directly or through a second asset, that inner call stops
  // here instead of recursing without end.
  if (loading_.count(key)) {
    reason = fmt::format("asset '{}' refers to itself", key);
    return nullptr;
  }
  const bool isTemplate = key.ends_with(".template.yaml");
  if (!isTemplate && !key.ends_with(".asset.yaml")) {
    reason = fmt::format("'{}' is not a data asset (*.asset.yaml) or template (*.template.yaml)", key);
    return nullptr;
  }

  // Declared at function level because `file` may point at it until Create returns. A prefetched
  // entry is used in place, and is found only under its normalised path.
  ParsedFile read;
  const ParsedFile* file = nullptr;
  if (prefetched) {
    if (auto it = prefetched->find(key); it != prefetched->end()) file = &it->second;
  }
  if (!file) {
    read = DataParser::ReadAndParse(root_ / key, key);
    file = &read;
  }
  if (!file->root) {
    const bool missing = !file->errors.empty() && file->errors.front().line == 0;
    if (missing) {
      reason = "no asset '" + key + "' under assets/";
    } else {
      fileErrors.insert(fileErrors.end(), file->errors.begin(), file->errors.end());
      reason = "asset '" + key + "' cannot be parsed";
    }
    return nullptr;
  }

  std::unique_ptr<Asset> made;
  if (isTemplate) {
    if (!file->root->isMap()) {
      fileErrors.push_back({key, file->root->line, file->root->column, "a template holds one root object (a map)"});
      reason = "template '" + key + "' has errors";
      return nullptr;
    }
    auto t = std::make_unique<Template>();
    t->SetData(file->root);
    made = std::move(t);
  } else {
    loading_.insert(key);
    // The caller's list may already hold errors, so only its growth shows whether Create explained
    // a failure.
    const std::size_t before = fileErrors.size();
    made = Create(*file, fileErrors, prefetched);
    loading_.erase(key);
    if (!made) {
      reason = "asset '" + key + "' has errors";
      if (fileErrors.size() == before) fileErrors.push_back({key, 0, 0, "asset could not be made"});
      return nullptr;
    }
  }
  made->SetAssetPath(key);
  Asset* out = made.get();
  // Failures return before this point, so nothing is cached for them and a later Load tries again.
  assets_.emplace(key, std::move(made));
  return out;
}

std::unique_ptr<Asset> AssetDatabase::Create(const ParsedFile& file, LoadErrors& errors,
                                             const PrefetchedFiles* prefetched) {
  if (!file.root) {
    errors.insert(errors.end(), file.errors.begin(), file.errors.end());
    return nullptr;
  }
  const DataNode& root = *file.root;
  auto fail = [&](const DataNode& at, std::string reason) -> std::unique_ptr<Asset> {
    errors.push_back({file.file, at.line, at.column, std::move(reason)});
    return nullptr;
  };
  if (!root.isMap()) return fail(root, "a data asset is a map with its type and fields");
  const DataNode* typeNode = root.Find("type");
  if (!typeNode || !typeNode->isScalar()) return fail(root, "a data asset needs 'type: AssetType'");
  const TypeInfo* type = TypeRegistry::Instance().Find(typeNode->text);
  if (!type) return fail(*typeNode, "unknown type '" + typeNode->text + "'");
  if (!type->isAsset) return fail(*typeNode, type->name + " is not a data asset type");
  if (!type->create || type->IsA(Template::StaticType()))
    return fail(*typeNode, type->name + " cannot be created from a data file");
  std::unique_ptr<Object> obj = type->create();
  // The downcast relies on the isAsset check above; release() passes ownership on, so the object
  // has one owner throughout.
  std::unique_ptr<Asset> asset(static_cast<Asset*>(obj.release()));

  BuildSession session;
  session.assets = this;
  session.prefetched = prefetched;
  PathScope scope;
  scope.file = &file.file;
  scope.objects = false;
  FieldWriter writer(session);
  writer.WriteFields(*type, static_cast<Object*>(asset.get()), root, scope, {"type"}, file.file + " " + type->name,
                     false);
  ReferenceResolver resolver(session);
  std::size_t next = 0;
  resolver.Resolve(next, std::numeric_limits<std::size_t>::max());
  // Checked after both the field writes and the resolve step, so one attempt reports the errors
  // that either left in the session.
  if (session.failed()) {
    errors.insert(errors.end(), session.errors.begin(), session.errors.end());
    return nullptr;
  }
  return asset;
}

}  // namespace engine
