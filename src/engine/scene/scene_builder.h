#pragma once
// Builds the inactive object tree of a scene file or a template on the main thread, a few
// objects at a time, then resolves references and hook bindings. It never activates anything:
// the caller does, once the build is complete and free of errors.
//
// Object entries: name, tag, layer, active, transform {position, rotation (Euler degrees),
// scale}, rect {anchors {min, max}, pivot, position, size, or any RectTransform field}, components [{type, fields...}], children [...].
// Template entries: template: path, plus overrides of name, tag, layer, active, transform and
// components on the instance root, `overrides: [{path: ./Child, ...}]` for objects inside it,
// and extra children. Objects nest at most kMaxDepth levels (templates included).
#include "engine/scene/build_session.h"
#include "engine/scene/object_writer.h"
#include "engine/scene/reference_resolver.h"

#include <chrono>
#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class Template;

class SceneBuilder {
 public:
  static constexpr int kMaxDepth = 64;
  using Deadline = std::chrono::steady_clock::time_point;

  // Objects go into `scene` (which should not be live), under `holder` when given.
  SceneBuilder(World& world, AssetDatabase& assets, Scene& scene, GameObject* holder = nullptr,
               const PrefetchedFiles* prefetched = nullptr);
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // Queues the root objects of a parsed scene file.
  void AddSceneFile(const ParsedFile& file);
  // Queues one instance of a template (its root becomes instanceRoot()).
  void AddTemplate(const Template& t);

  // Works until everything is built and resolved (true), or until `deadline` passes or
  // `maxSteps` objects or references were handled (false).
  bool Step(Deadline deadline = Deadline::max(), std::size_t maxSteps = std::numeric_limits<std::size_t>::max());
  bool Run() { return Step(); }

  [[nodiscard]] bool done() const { return done_; }
  // Share of the work done, 0 to 1 (an estimate until the end).
  [[nodiscard]] float progress() const { return progress_; }
  [[nodiscard]] const LoadErrors& errors() const { return session_.errors; }
  [[nodiscard]] bool failed() const { return session_.failed(); }
  [[nodiscard]] GameObject* instanceRoot() const;

 private:
  enum class Op : unsigned char { Build, Finish };
  struct Item {
    Op op;
    const DataNode* entry;
    int parentSlot;  // -1: the scene's roots (or the holder)
    int selfSlot;
    int context;
    int depth;
    int inner = -1;  // Finish: the context of the template's own file
  };
  struct Context {
    std::string file;
    int rootSlot = -1;  // template files: the slot of their root object
    int parent = -1;
    std::string templateKey;
    int templateDepth = 0;
  };

  void Process(const Item& item);
  void BuildTemplateEntry(const Item& item);
  void BuildObjectEntry(const Item& item);
  void FinishInstance(const Item& item);
  void PushChildren(const DataNode* children, int parentSlot, int context, int depth);
  [[nodiscard]] PathScope ScopeOf(int context, GameObject* self) const;
  [[nodiscard]] GameObject* SlotObject(int slot) const;
  int NewSlot();
  std::size_t CountEntries(const DataNode& entry, int depth) const;
  void UpdateProgress();

  World& world_;
  AssetDatabase& assets_;
  Scene& scene_;
  ObjectHandle holder_;
  BuildSession session_;
  ReferenceResolver resolver_{session_};
  ObjectWriter objects_{session_};
  std::deque<Context> contexts_;  // deque: scopes keep pointers to the file names
  std::vector<Item> stack_;
  std::vector<ObjectHandle> slots_;
  int instanceSlot_ = -1;
  std::size_t built_ = 0;
  std::size_t estimate_ = 1;
  std::size_t resolvedNext_ = 0;
  bool done_ = false;
  float progress_ = 0.f;
};

}  // namespace engine
