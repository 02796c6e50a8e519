/*
 * Builds the object tree from parsed data with an explicit stack instead of recursion, so Step can
 * stop between two items and carry on in a later call. AddSceneFile or AddTemplate queues the
 * first items and must run before Step finishes. Each entry gets a slot before its object exists,
 * which is how children and overrides find it later, and a context that tells which file its paths
 * belong to. A template entry becomes a Build item for its tree and a Finish item for its
 * overrides. Pending references are resolved once the stack is empty.
 */
#include "engine/scene/scene_builder.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/template.h"
#include "engine/scene/value_reader.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::string_view kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "rect", "components",
                                            "children"};
constexpr std::string_view kTemplateKeys[] = {"template", "name", "tag", "layer", "active", "transform", "rect",
                                              "components", "children", "overrides"};
// An override has no `children` or `template` key: extra children are written on the template
// entry itself.
constexpr std::string_view kOverrideKeys[] = {"path", "name", "tag", "layer", "active", "transform", "rect",
                                              "components"};

template <std::size_t N>
bool Allowed(const std::string& key, const std::string_view (&keys)[N]) {
  return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

bool IsTemplateEntry(const DataNode& entry) { return entry.Find("template") != nullptr; }

}  // namespace

// The holder is kept as a handle because it may be destroyed between two steps; BuildObjectEntry
// resolves it anew for each root object.
SceneBuilder::SceneBuilder(World& world, AssetDatabase& assets, Scene& scene, GameObject* holder,
                           const PrefetchedFiles* prefetched)
    : world_(world), assets_(assets), scene_(scene), holder_(holder ? holder->handle() : ObjectHandle{}) {
  session_.world = &world;
  session_.assets = &assets;
  session_.prefetched = prefetched;
}

int SceneBuilder::NewSlot() {
  slots_.emplace_back();
  return static_cast<int>(slots_.size() - 1);
}

// Null for slot -1, for an entry that hasn't been built or has failed, and for an object destroyed
// since.
GameObject* SceneBuilder::SlotObject(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
  return static_cast<GameObject*>(Object::Resolve(slots_[static_cast<std::size_t>(slot)]));
}

GameObject* SceneBuilder::instanceRoot() const { return SlotObject(instanceSlot_); }

// A context without a root slot is a scene file, so "/" means the scene's roots; otherwise it
// means the template's root object. The context number doubles as the group that ResolveGroup
// selects by.
PathScope SceneBuilder::ScopeOf(int context, GameObject* self) const {
  const Context& c = contexts_[static_cast<std::size_t>(context)];
  PathScope s;
  s.file = &c.file;
  if (c.rootSlot < 0) s.scene = &scene_;
  else s.root = slots_[static_cast<std::size_t>(c.rootSlot)];
  if (self) s.self = self->handle();
  s.group = context;
  return s;
}

// A template entry counts 0 for itself because its tree, root included, is added once the template
// is loaded. One with two plain extra children therefore counts 2 at first.
std::size_t SceneBuilder::CountEntries(const DataNode& entry, int depth) const {
  if (depth > kMaxDepth || !entry.isMap()) return 1;
  std::size_t n = IsTemplateEntry(entry) ? 0 : 1;
  if (const DataNode* children = entry.Find("children"); children && children->isSequence())
    for (const DataNode& c : children->items) n += CountEntries(c, depth + 1);
  return n;
}

void SceneBuilder::AddSceneFile(const ParsedFile& file) {
  contexts_.push_back({file.file});
  const int context = static_cast<int>(contexts_.size() - 1);
  if (!file.root) {
    session_.errors.insert(session_.errors.end(), file.errors.begin(), file.errors.end());
    return;
  }
  // Stack items and pending references hold raw pointers into these nodes, so the tree must
  // outlive them.
  session_.keepAlive.push_back(file.root);
  const DataNode& root = *file.root;
  if (root.isNull()) return;  // an empty scene
  if (!root.isMap()) {
    session_.Error(file.file, root, "a scene file is a map with 'objects:'");
    return;
  }
  for (const DataNode& key : root.keys)
    if (key.text != "objects") session_.Error(file.file, key, "unknown key '" + key.text + "' in a scene (objects)");
  const DataNode* objects = root.Find("objects");
  if (!objects || objects->isNull()) return;
  if (!objects->isSequence()) {
    session_.Error(file.file, *objects, "'objects' must be a list of objects");
    return;
  }
  for (const DataNode& o : objects->items) estimate_ += CountEntries(o, 1);
  PushChildren(objects, -1, context, 1);
}

// Without data nothing is queued and instanceRoot() stays null. The key and depth set here let
// BuildTemplateEntry notice the template being used inside itself.
void SceneBuilder::AddTemplate(const Template& t) {
  contexts_.push_back({t.assetPath()});
  Context& c = contexts_.back();
  instanceSlot_ = NewSlot();
  c.rootSlot = instanceSlot_;
  c.templateKey = t.assetPath();
  c.templateDepth = 1;
  if (!t.data()) return;
  session_.keepAlive.push_back(t.data());
  estimate_ += CountEntries(*t.data(), 1);
  stack_.push_back({Op::Build, t.data().get(), -1, instanceSlot_, static_cast<int>(contexts_.size() - 1), 1});
}

void SceneBuilder::PushChildren(const DataNode* children, int parentSlot, int context, int depth) {
  if (!children || children->isNull()) return;
  if (!children->isSequence()) {
    session_.Error(contexts_[static_cast<std::size_t>(context)].file, *children, "'children' must be a list of objects");
    return;
  }
  // Pushed back to front so that the first child is popped first and siblings are created in file
  // order. Each child's whole subtree is finished before the next sibling starts.
  for (std::size_t i = children->items.size(); i-- > 0;)
    stack_.push_back({Op::Build, &children->items[i], parentSlot, NewSlot(), context, depth});
}

bool SceneBuilder::Step(Deadline deadline, std::size_t maxSteps) {
  if (done_) return true;
  std::size_t made = 0;
  bool first = true;
  while (!stack_.empty()) {
    const Item& top = stack_.back();
    // Only plain object entries count towards maxSteps, not template entries or Finish items.
    const bool creates = top.op == Op::Build && !IsTemplateEntry(*top.entry);
    if (creates && made >= maxSteps) return false;
    // The first item ignores the deadline, so a call that starts late still gets something done.
    if (!first && std::chrono::steady_clock::now() >= deadline) return false;
    first = false;
    // Copied before the pop because `top` refers into the stack, which Process pushes onto.
    const Item item = top;
    stack_.pop_back();
    Process(item);
    if (creates) ++made;
    UpdateProgress();
  }
  // The clock is read between batches rather than for each entry: 600 pending entries take three
  // batches.
  while (!resolver_.Resolve(resolvedNext_, 256))
    if (std::chrono::steady_clock::now() >= deadline && maxSteps == std::numeric_limits<std::size_t>::max())
      return false;
  done_ = true;
  progress_ = 1.f;
  return true;
}

// Loading a template raises the estimate, so the plain ratio can fall: 5 of 10 is 0.5, then 6 of
// 20 is 0.3. Keeping the maximum holds the display at 0.5, and the cap leaves 1 for the real end.
void SceneBuilder::UpdateProgress() {
  const float p = std::min(0.99f, static_cast<float>(built_) / static_cast<float>(std::max<std::size_t>(estimate_, 1)));
  progress_ = std::max(progress_, p);
}

void SceneBuilder::Process(const Item& item) {
  const std::string& file = contexts_[static_cast<std::size_t>(item.context)].file;
  if (item.op == Op::Finish) {
    FinishInstance(item);
    return;
  }
  // Root entries have depth 1, so depth 64 still builds and 65 is refused together with everything
  // below it.
  if (item.depth > kMaxDepth) {
    session_.Error(file, *item.entry, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return;
  }
  if (!item.entry->isMap()) {
    session_.Error(file, *item.entry, "an object entry is a map with name, transform, components, children");
    return;
  }
  if (IsTemplateEntry(*item.entry)) BuildTemplateEntry(item);
  else BuildObjectEntry(item);
}

// Creates no object itself. It loads the template, opens a context for its file and queues the
// work that fills this entry's slot.
void SceneBuilder::BuildTemplateEntry(const Item& item) {
  const Context& ctx = contexts_[static_cast<std::size_t>(item.context)];
  const std::string file = ctx.file;
  const DataNode& entry = *item.entry;
  for (const DataNode& key : entry.keys)
    if (!Allowed(key.text, kTemplateKeys))
      session_.Error(file, key, "unknown key '" + key.text + "' in a template instance");
  const DataNode& tnode = *entry.Find("template");
  if (!tnode.isScalar()) {
    session_.Error(file, tnode, "expected a template path like templates/door.template.yaml");
    return;
  }
  std::string reason;
  Template* t = assets_.LoadTemplate(tnode.text, session_.errors, reason, session_.prefetched);
  if (!t) {
    session_.Error(file, tnode, reason);
    return;
  }
  // Walks up the chain of enclosing files, so A inside B inside A is caught as well. Extra
  // children keep the outer context, so a door placed as an extra child of a door instance isn't
  // taken for a cycle.
  for (int c = item.context; c >= 0; c = contexts_[static_cast<std::size_t>(c)].parent) {
    if (contexts_[static_cast<std::size_t>(c)].templateKey == t->assetPath()) {
      session_.Error(file, tnode, "template '" + t->assetPath() + "' contains itself");
      return;
    }
  }
  if (ctx.templateDepth + 1 > kMaxDepth) {
    session_.Error(file, tnode, "templates nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return;
  }
  session_.keepAlive.push_back(t->data());
  Context inner;
  inner.file = t->assetPath();
  // The template's root object fills the entry's own slot, which is where the Finish item and the
  // extra children look for it.
  inner.rootSlot = item.selfSlot;
  inner.parent = item.context;
  inner.templateKey = t->assetPath();
  inner.templateDepth = ctx.templateDepth + 1;
  contexts_.push_back(std::move(inner));
  const int innerContext = static_cast<int>(contexts_.size() - 1);
  estimate_ += CountEntries(*t->data(), item.depth);

  // Stack order: the template's tree, then the overrides, then the extra children.
  PushChildren(entry.Find("children"), item.selfSlot, item.context, item.depth + 1);
  // Finish runs after the tree is built, so overrides can find its objects, and before the extra
  // children exist, so an override's path can't match one of them.
  stack_.push_back({Op::Finish, item.entry, item.parentSlot, item.selfSlot, item.context, item.depth, innerContext});
  // Same depth as the entry, because the template's root takes its place instead of adding a
  // level.
  stack_.push_back({Op::Build, t->data().get(), item.parentSlot, item.selfSlot, innerContext, item.depth});
}

void SceneBuilder::BuildObjectEntry(const Item& item) {
  const std::string& file = contexts_[static_cast<std::size_t>(item.context)].file;
  const DataNode& entry = *item.entry;
  for (const DataNode& key : entry.keys)
    if (!Allowed(key.text, kObjectKeys)) session_.Error(file, key, "unknown key '" + key.text + "' in an object");

  std::string name = "GameObject";
  std::string reason;
  if (const DataNode* n = entry.Find("name"); n && !ValueReader::String(*n, name, reason))
    session_.Error(file, *n, "object name: " + reason);

  GameObject* parent = nullptr;
  if (item.parentSlot >= 0) {
    parent = SlotObject(item.parentSlot);
    if (!parent) return;  // the parent failed (already reported) or was destroyed meanwhile
  } else if (holder_.index != 0) {
    parent = static_cast<GameObject*>(Object::Resolve(holder_));
    // With the holder gone, nothing is created; going on with a null parent would ask for a root
    // object instead.
    if (!parent) return;
  }

  const DataNode* rect = entry.Find("rect");
  const TypeInfo* rectType = nullptr;
  std::unique_ptr<Transform> transform;
  // An object with `rect` needs its special transform from the start, so it is made first and
  // handed over at creation. If the type is missing, the object is still built, with no transform
  // passed in.
  if (rect) {
    rectType = TypeRegistry::Instance().Find("RectTransform");
    if (!rectType || !rectType->create || !rectType->IsA(Transform::StaticType())) {
      session_.Error(file, *rect, "'rect' needs the RectTransform type, which is not registered");
      rect = nullptr;
    } else {
      // The IsA test above is what makes this cast valid; ownership passes from the created object
      // to `transform`.
      transform.reset(static_cast<Transform*>(rectType->create().release()));
    }
  }
  GameObject& go = world_.CreateGameObjectIn(scene_, std::move(name), parent, std::move(transform));
  // The slot must be filled before any child is processed, or the child would find no parent and
  // be skipped.
  slots_[static_cast<std::size_t>(item.selfSlot)] = go.handle();
  ++built_;
  const PathScope scope = ScopeOf(item.context, &go);
  if (rect) objects_.WriteRect(go, *rectType, *rect, scope, false);
  objects_.Apply(go, entry, scope, false);
  PushChildren(entry.Find("children"), item.selfSlot, item.context, item.depth + 1);
}

// The template's own paths are settled even when its root failed to build, so their errors are
// reported and their entries don't linger.
void SceneBuilder::FinishInstance(const Item& item) {
  resolver_.ResolveGroup(item.inner);
  GameObject* root = SlotObject(item.selfSlot);
  if (!root) return;
  const DataNode& entry = *item.entry;
  // Keys on the entry belong to the file that uses the template, so a "/" path in them starts from
  // that file's root, not the instance.
  objects_.Apply(*root, entry, ScopeOf(item.context, root), true);
  const DataNode* overrides = entry.Find("overrides");
  if (!overrides || overrides->isNull()) return;
  // Used to find the overridden objects: with the scene cleared and the root replaced, "/" is the
  // instance's root and ".." can't leave it. The file name stays that of the outer file, where
  // errors belong.
  PathScope inside = ScopeOf(item.context, root);
  inside.scene = nullptr;
  inside.root = root->handle();
  if (!overrides->isSequence()) {
    session_.Error(inside, *overrides, "'overrides' must be a list of {path: ./Child, ...}");
    return;
  }
  for (const DataNode& o : overrides->items) {
    const DataNode* path = o.Find("path");
    if (!o.isMap() || !path || !path->isScalar()) {
      session_.Error(inside, o, "an override needs 'path: ./Child' inside the instance");
      continue;
    }
    for (const DataNode& key : o.keys)
      if (!Allowed(key.text, kOverrideKeys)) session_.Error(inside, key, "unknown key '" + key.text + "' in an override");
    // Overrides run in list order, so each path is looked up in the tree as the earlier ones left
    // it.
    GameObject* target = resolver_.FindObject(inside, *path, path->text);
    // The values go back to the outer file's scope: "./" starts at the overridden object, while
    // "/" starts at the outer root.
    if (target) objects_.Apply(*target, o, ScopeOf(item.context, target), true);
  }
}

}  // namespace engine
