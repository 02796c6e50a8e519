#pragma once
// Shared state of one build (a scene load, a template instantiation or an asset load): where
// errors go, the parsed files it keeps alive, and the references and hook bindings written
// before their targets existed, resolved once the whole tree is built.
#include "engine/core/hook.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/scene/data_node.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetDatabase;
class Scene;
class World;

// Files read ahead (on a worker) by relative asset path.
using PrefetchedFiles = std::map<std::string, ParsedFile, std::less<>>;

// How object paths in one file resolve: "/" is the scene's roots (scene files) or the template's
// root object (template files); "./" and "../" start at `self`.
struct PathScope {
  const std::string* file = nullptr;
  Scene* scene = nullptr;      // scene files
  ObjectHandle root;           // template files
  ObjectHandle self;
  bool objects = true;         // false inside data assets: no scene objects to name
  int group = -1;              // the template instance (or file) the entry was written in
};

// Identifies one top-level field write, so that an override writing the field again drops the
// references its first write left pending.
struct WriteTag {
  const void* instance = nullptr;
  const FieldInfo* field = nullptr;
  friend bool operator==(const WriteTag&, const WriteTag&) = default;
};

struct PendingRef {
  const DataNode* node = nullptr;
  const FieldType* type = nullptr;
  void* address = nullptr;                // the Ref's handle, or null for a property
  const FieldInfo* property = nullptr;
  void* propertyInstance = nullptr;
  PathScope scope;
  WriteTag tag;
};

struct PendingBinding {
  const DataNode* node = nullptr;
  HookBase* hook = nullptr;
  const FieldType* hookType = nullptr;
  PathScope scope;
  WriteTag tag;
};

struct BuildSession {
  World* world = nullptr;
  AssetDatabase* assets = nullptr;
  const PrefetchedFiles* prefetched = nullptr;
  LoadErrors errors;
  std::vector<std::shared_ptr<const DataNode>> keepAlive;
  std::vector<PendingRef> refs;
  std::vector<PendingBinding> bindings;

  static constexpr std::size_t kMaxErrors = 200;

  void Error(const std::string& file, const DataNode& at, std::string reason) {
    if (errors.size() < kMaxErrors) errors.push_back({file, at.line, at.column, std::move(reason)});
  }
  void Error(const PathScope& s, const DataNode& at, std::string reason) {
    Error(s.file ? *s.file : std::string("?"), at, std::move(reason));
  }
  void Purge(const WriteTag& tag) {
    std::erase_if(refs, [&](const PendingRef& r) { return r.tag == tag; });
    std::erase_if(bindings, [&](const PendingBinding& b) { return b.tag == tag; });
  }
  [[nodiscard]] bool failed() const { return !errors.empty(); }
};

}  // namespace engine
