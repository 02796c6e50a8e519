#include "engine/core/world.h"

#include "engine/core/log.h"

#include <algorithm>
#include <unordered_set>
#include <stdexcept>

namespace engine {
namespace {
World* gCurrent = nullptr;
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

std::string CurrentExceptionMessage() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

World::World() {
  LiveWorlds().push_back(this);
  gCurrent = this;
}

World::~World() {
  // Quitting tears every scene down with OnDisable/OnDestroy, newest first, while the systems
  // those callbacks may reach still exist; the systems go last.
  World* before = gCurrent;
  gCurrent = this;
  while (!scenes_.empty()) UnloadScene(*scenes_.back());
  phaseSystems_.clear();
  systems_.clear();
  std::erase(LiveWorlds(), this);
  gCurrent = before != this ? before : (LiveWorlds().empty() ? nullptr : LiveWorlds().back());
}

World* World::Current() { return gCurrent; }

World& World::Get() {
  if (!gCurrent) throw std::logic_error("no engine world exists");
  return *gCurrent;
}

void World::ReportException(const Component& c, std::string_view callback) {
  Log::Error("{}: {}.{} threw: {}", c.path(), c.GetType().name, callback, CurrentExceptionMessage());
}

template <typename F>
void World::ForEachSystem(const char* phase, F&& f) {
  // Systems added during a phase take part from the next top-level phase on.
  if (systemsChanged_ && systemDepth_ == 0) {
    phaseSystems_.clear();
    for (const auto& s : systems_) phaseSystems_.push_back(s.get());
    systemsChanged_ = false;
  }
  ++systemDepth_;
  for (std::size_t i = 0; i < phaseSystems_.size(); ++i) {
    try {
      f(*phaseSystems_[i]);
    } catch (...) {
      Log::Error("engine system {} failed: {}", phase, CurrentExceptionMessage());
    }
  }
  --systemDepth_;
}

// ---- frame ---------------------------------------------------------------------------------

void World::Step(double seconds) {
  gCurrent = this;
  Clock& c = clock_;
  if (seconds < 0) seconds = 0;
  c.realtimeSinceStartup += seconds;
  // Summed in double from the frame's own seconds, not from the float deltas game code reads:
  // fifty 0.02 s frames must make exactly one second, so that waits end on that frame.
  const double unscaled = std::min<double>(seconds, c.maximumDeltaTime);
  const double scaled = unscaled * c.timeScale;
  c.unscaledDeltaTime = static_cast<float>(unscaled);
  c.deltaTime = static_cast<float>(scaled);
  c.time += scaled;
  c.unscaledTime += unscaled;
  c.scaledDelta = scaled;
  ++c.frameCount;

  ForEachSystem("input", [this](WorldSystem& s) { s.Input(*this); });
  RunPhysics();
  RunStarts();
  SortForFrameOrder();
  ticks_[0].Run([](Component& x) { x.OnUpdate(); }, [](Component& x) { ReportException(x, "OnUpdate"); });
  routines_.ResumeDue();
  invokes_.RunDue();
  ForEachSystem("advance", [this](WorldSystem& s) { s.Advance(*this); });
  SortForFrameOrder();
  ticks_[1].Run([](Component& x) { x.OnLateUpdate(); }, [](Component& x) { ReportException(x, "OnLateUpdate"); });
  ForEachSystem("layout", [this](WorldSystem& s) { s.Layout(*this); });
  ForEachSystem("draw", [this](WorldSystem& s) { s.Draw(*this); });
  RunTimedDestroys();
  FlushDestroys();
  ForEachSystem("end of frame", [this](WorldSystem& s) {
    s.EndOfFrame(*this);
    FlushDestroys();
  });
}

void World::RunPhysics() {
  Clock& c = clock_;
  if (c.timeScale <= 0 || c.fixedDeltaTime <= 0) return;
  c.physicsAccumulator += c.scaledDelta;
  // A small tolerance so that 0.1 s of 0.02 s steps is five steps, not four.
  while (c.physicsAccumulator + 1e-7 >= c.fixedDeltaTime) {
    c.physicsAccumulator -= c.fixedDeltaTime;
    c.fixedTime += c.fixedDeltaTime;
    c.inPhysicsStep = true;
    SortForFrameOrder();
    ticks_[2].Run([](Component& x) { x.OnPhysicsStep(); },
                  [](Component& x) { ReportException(x, "OnPhysicsStep"); });
    ForEachSystem("physics", [this](WorldSystem& s) { s.PhysicsStep(*this, clock_.fixedDeltaTime); });
    c.inPhysicsStep = false;
  }
}

void World::NumberComponents() {
  std::uint64_t next = 0;
  auto number = [&next](auto& self, GameObject& o) -> void {
    for (const auto& c : o.components_) c->orderKey_ = ++next;
    for (const auto& child : o.children_) self(self, *child);
  };
  // Inactive objects too, so that what they hold has its place once they activate.
  for (const auto& scene : scenes_)
    for (const auto& root : scene->roots_) number(number, *root);
  numberedHierarchy_ = hierarchyVersion_;
  numberedComponents_ = componentsVersion_;
}

void World::SortForFrameOrder() {
  const bool renumber = numberedHierarchy_ != hierarchyVersion_ || numberedComponents_ != componentsVersion_;
  if (renumber) NumberComponents();
  for (TickList& list : ticks_)
    if (renumber || list.unsorted()) list.Sort();
}

void World::RunStarts() {
  if (pendingStarts_.empty()) return;
  SortForFrameOrder();
  std::vector<ObjectHandle> batch;
  batch.swap(pendingStarts_);
  std::stable_sort(batch.begin(), batch.end(), [](ObjectHandle a, ObjectHandle b) {
    auto key = [](ObjectHandle h) {
      auto* c = static_cast<Component*>(Object::Resolve(h));
      return c ? c->orderKey_ : 0;
    };
    return key(a) < key(b);
  });
  for (ObjectHandle h : batch) {
    // By handle: an earlier OnStart may have destroyed it.
    auto* c = static_cast<Component*>(Object::Resolve(h));
    if (!c || c->started_ || !c->liveEnabled_) continue;  // disabled again: starts when re-enabled
    c->started_ = true;
    if (c->type_->callbacks & kCallsStart) {
      try {
        c->OnStart();
      } catch (...) {
        ReportException(*c, "OnStart");
      }
    }
    // Destroyed in its own OnStart: it reads as gone, so it must not tick this frame.
    if (c->liveEnabled_ && !c->isDestroyed()) ComponentEnabled(*c);
  }
}

// ---- lifecycle -----------------------------------------------------------------------------

void World::CreateAndEnable(Component& c) {
  if (!c.created_) {
    c.created_ = true;
    try {
      c.OnCreate();
    } catch (...) {
      ReportException(c, "OnCreate");
    }
  }
  if (c.isDestroyed() || c.liveEnabled_ || !c.enabledSelf() || !c.owner_->activeInHierarchy_) return;
  c.liveEnabled_ = true;
  ComponentEnabled(c);
  try {
    c.OnEnable();
  } catch (...) {
    ReportException(c, "OnEnable");
  }
}

void World::Disable(Component& c) {
  if (!c.liveEnabled_) return;
  c.liveEnabled_ = false;
  ComponentDisabled(c);
  try {
    c.OnDisable();
  } catch (...) {
    ReportException(c, "OnDisable");
  }
}

void World::ComponentEnabled(Component& c) {
  for (auto& l : live_)
    if (c.GetType().IsA(*l->type) && l->members.insert(&c).second) l->stale = true;
  const std::uint32_t bits = c.type_->callbacks;
  if (!c.started_) {
    if (bits == 0) c.started_ = true;  // nothing to start or tick
    else pendingStarts_.push_back(c.handle());
    return;
  }
  if (bits & kCallsUpdate) ticks_[0].Add(c);
  if (bits & kCallsLateUpdate) ticks_[1].Add(c);
  if (bits & kCallsPhysicsStep) ticks_[2].Add(c);
}

void World::ComponentDisabled(Component& c) {
  for (auto& list : ticks_) list.Remove(c);
  for (auto& l : live_)
    if (l->members.erase(&c)) l->stale = true;
}

// ---- destruction ---------------------------------------------------------------------------

void World::Destroy(GameObject& o) {
  if (o.isDestroyed()) return;
  o.MarkSubtreeDestroyed();
  pendingDestroys_.push_back(&o);
}

void World::Destroy(Component& c) {
  if (c.isDestroyed()) return;
  if (&c == c.owner_->transform_) {
    Log::Error("{}: a transform cannot be destroyed without its object", c.path());
    return;
  }
  c.MarkDestroyed();
  ComponentDisabled(c);
  pendingDestroys_.push_back(&c);
}

void World::Destroy(GameObject& o, double seconds) {
  if (seconds <= 0) return Destroy(o);
  if (!o.isDestroyed()) timedDestroys_.push_back({o.handle(), clock_.time + seconds});
}

void World::Destroy(Component& c, double seconds) {
  if (seconds <= 0) return Destroy(c);
  if (!c.isDestroyed()) timedDestroys_.push_back({c.handle(), clock_.time + seconds});
}

void World::RunTimedDestroys() {
  if (timedDestroys_.empty()) return;
  // Collected first: OnDestroy runs later, in the flush, so nothing here can add entries meanwhile.
  std::erase_if(timedDestroys_, [this](const TimedDestroy& t) {
    Object* o = Object::Resolve(t.target);
    if (!o) return true;
    if (clock_.time + kClockTolerance < t.due) return false;
    if (auto* go = dynamic_cast<GameObject*>(o)) Destroy(*go);
    else Destroy(*static_cast<Component*>(o));
    return true;
  });
}

void World::FlushDestroys() {
  // Entries are in the order they were destroyed, so a child always comes before an ancestor
  // that was destroyed after it (one destroyed before it already covered it).
  // An OnDestroy that unloads a scene flushes again from inside: that call goes on from where
  // this one is, so no entry is finalized twice.
  ++flushDepth_;
  while (flushNext_ < pendingDestroys_.size()) {
    Object* o = pendingDestroys_[flushNext_++];
    if (auto* go = dynamic_cast<GameObject*>(o)) FinalizeDestroy(*go);
    else FinalizeDestroy(*static_cast<Component*>(o));
  }
  if (--flushDepth_ == 0) {
    pendingDestroys_.clear();
    flushNext_ = 0;
    FreeFinalized();
  }
}

void World::FreeFinalized() {
  std::unordered_set<std::vector<std::unique_ptr<GameObject>>*> lists;
  for (GameObject* g : finalized_) {
    bool covered = false;  // goes with a finalized ancestor
    for (GameObject* p = g->parent_; p && !covered; p = p->parent_) covered = p->finalized_;
    if (!covered) lists.insert(&g->Siblings());
  }
  finalized_.clear();
  for (auto* list : lists) std::erase_if(*list, [](const auto& p) { return p->finalized_; });  // frees the subtrees
}

void World::FinalizeDestroy(Component& c) {
  Disable(c);
  routines_.StopAll(c);
  if (auto* b = dynamic_cast<Behaviour*>(&c)) invokes_.Cancel(*b);
  if (c.created_) {
    try {
      c.OnDestroy();
    } catch (...) {
      ReportException(c, "OnDestroy");
    }
  }
  for (auto& ticks : ticks_) ticks.Forget(c);
  routines_.ForgetOwner(c);
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void World::FinalizeDestroy(GameObject& o) {
  // OnDisable over the subtree first (as a deactivation would), then OnDestroy, then free.
  std::vector<GameObject*> subtree;
  auto collect = [&subtree](auto& self, GameObject& g) -> void {
    if (g.finalized_) return;  // destroyed before its parent, in this flush: done already
    subtree.push_back(&g);
    for (std::size_t i = 0; i < g.children_.size(); ++i) self(self, *g.children_[i]);
  };
  collect(collect, o);
  for (GameObject* g : subtree) {
    g->activeInHierarchy_ = false;
    for (std::size_t i = 0; i < g->components_.size(); ++i) Disable(*g->components_[i]);
  }
  for (GameObject* g : subtree) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      routines_.StopAll(c);
      if (auto* b = dynamic_cast<Behaviour*>(&c)) invokes_.Cancel(*b);
    }
  }
  for (GameObject* g : subtree) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      if (!c.created_) continue;
      try {
        c.OnDestroy();
      } catch (...) {
        ReportException(c, "OnDestroy");
      }
    }
  }
  for (GameObject* g : subtree)
    for (const auto& c : g->components_) {
      for (auto& ticks : ticks_) ticks.Forget(*c);
      routines_.ForgetOwner(*c);
    }
  o.finalized_ = true;
  finalized_.push_back(&o);
  NoteHierarchyChanged();
}

// ---- scenes --------------------------------------------------------------------------------

Scene& World::CreateScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
  return *scenes_.back();
}

void World::ActivateScene(Scene& scene) {
  if (scene.live_) return;
  scene.live_ = true;
  if (!activeScene_ || activeScene_ == persistent_) activeScene_ = &scene;
  // A snapshot: callbacks may move roots out (kept across loads) or add new ones, which shifts
  // the list; an object is only freed at the end of the frame, so the pointers stay valid.
  const std::vector<GameObject*> roots = scene.GetRootGameObjects();
  for (GameObject* root : roots) {
    if (root->parent_ || !root->scene_->live_) continue;  // moved under another object meanwhile
    if (root->activeSelf_ && !root->activeInHierarchy_ && !root->isDestroyed()) root->ActivateTree();
  }
  ForEachSystem("scene activated", [this, &scene](WorldSystem& s) { s.SceneActivated(*this, scene); });
}

void World::UnloadScene(Scene& scene) {
  ForEachSystem("scene unloading", [this, &scene](WorldSystem& s) { s.SceneUnloading(*this, scene); });
  FlushDestroys();
  // Not live from here on: what OnDisable/OnDestroy spawn at its roots stays inactive and goes
  // with the scene, instead of running OnEnable and then being freed without OnDisable.
  scene.live_ = false;
  // Destroy roots in order, then drop the scene.
  for (std::size_t i = 0; i < scene.roots_.size(); ++i) Destroy(*scene.roots_[i]);
  FlushDestroys();
  if (activeScene_ == &scene) activeScene_ = nullptr;
  if (persistent_ == &scene) persistent_ = nullptr;
  // Unloaded from inside an OnDestroy, its objects may still wait to be freed: they go with it.
  std::erase_if(finalized_, [&scene](const GameObject* g) { return g->scene_ == &scene; });
  std::erase_if(scenes_, [&scene](const auto& s) { return s.get() == &scene; });
}

Scene& World::persistentScene() {
  if (!persistent_) {
    // First in load order: what it holds came from the earliest scenes.
    scenes_.insert(scenes_.begin(), std::make_unique<Scene>(*this, "KeepAcrossLoads", -1));
    persistent_ = scenes_.front().get();
    persistent_->live_ = true;
  }
  return *persistent_;
}

void World::KeepAcrossLoads(GameObject& o) {
  if (o.parent_) {
    Log::Warning("{}: only root objects can be kept across loads", o.path());
    return;
  }
  Scene& target = persistentScene();
  if (o.scene_ == &target) return;
  auto& from = o.scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&o](const auto& p) { return p.get() == &o; });
  if (it == from.end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  o.SetSceneRecursive(target);
  target.roots_.push_back(std::move(self));
  NoteHierarchyChanged();
}

// ---- objects -------------------------------------------------------------------------------

GameObject& World::CreateGameObject(std::string name, GameObject* parent) {
  return CreateGameObject(std::move(name), parent, nullptr);
}

GameObject& World::CreateGameObject(std::string name, GameObject* parent, std::unique_ptr<Transform> transform) {
  Scene* scene = parent ? parent->scene_ : activeScene_;
  if (!scene) {
    scene = &CreateScene("Untitled");
    ActivateScene(*scene);
  }
  return CreateGameObjectIn(*scene, std::move(name), parent, std::move(transform));
}

GameObject& World::CreateGameObjectIn(Scene& scene, std::string name, GameObject* parent,
                                      std::unique_ptr<Transform> transform) {
  std::unique_ptr<GameObject> o(new GameObject(std::move(name), scene, std::move(transform)));
  GameObject& ref = *o;
  ref.parent_ = parent;
  (parent ? parent->children_ : scene.roots_).push_back(std::move(o));
  NoteHierarchyChanged();
  if (ref.ParentActive()) ref.ActivateTree();
  return ref;
}

// ---- finding -------------------------------------------------------------------------------

namespace {
template <typename F>
bool Walk(const GameObject& o, bool includeInactive, F& f) {
  if (o.isDestroyed() || (!includeInactive && !o.activeInHierarchy())) return false;
  if (f(o)) return true;
  for (const auto& child : o.children())
    if (Walk(*child, includeInactive, f)) return true;
  return false;
}

template <typename F>
void WalkScenes(const std::vector<std::unique_ptr<Scene>>& scenes, bool includeInactive, F&& f) {
  for (const auto& s : scenes)
    for (const auto& root : s->roots())
      if (Walk(*root, includeInactive, f)) return;
}
}  // namespace

Component* World::FindObjectOfType(const TypeInfo& type, bool includeInactive) const {
  Component* found = nullptr;
  WalkScenes(scenes_, includeInactive, [&](const GameObject& o) {
    for (const auto& c : o.components())
      if (!c->isDestroyed() && c->GetType().IsA(type)) {
        found = c.get();
        return true;
      }
    return false;
  });
  return found;
}

std::vector<Component*> World::FindObjectsOfType(const TypeInfo& type, bool includeInactive) const {
  std::vector<Component*> out;
  WalkScenes(scenes_, includeInactive, [&](const GameObject& o) {
    for (const auto& c : o.components())
      if (!c->isDestroyed() && c->GetType().IsA(type)) out.push_back(c.get());
    return false;
  });
  return out;
}

const std::vector<Component*>& World::LiveObjectsOfType(const TypeInfo& type) {
  LiveList* list = nullptr;
  for (auto& l : live_)
    if (l->type == &type) list = l.get();
  if (!list) {
    list = live_.emplace_back(std::make_unique<LiveList>()).get();
    list->type = &type;
    for (Component* c : FindObjectsOfType(type))
      if (c->isActiveAndEnabled()) list->members.insert(c);
  }
  // Any destroy pending, or a move in the hierarchy, re-sorts: both are rare next to frames.
  // (Stale: `ordered` may name freed components; its members are fine.)
  bool dying = false;
  if (!list->stale)
    for (Component* c : list->ordered) dying = dying || c->isDestroyed();
  if (list->stale || dying || list->hierarchy != hierarchyVersion_ || list->components != componentsVersion_) {
    SortForFrameOrder();
    list->ordered.clear();
    for (Component* c : list->members)
      if (!c->isDestroyed()) list->ordered.push_back(c);
    std::sort(list->ordered.begin(), list->ordered.end(),
              [](const Component* a, const Component* b) { return a->orderKey_ < b->orderKey_; });
    list->stale = false;
    list->hierarchy = hierarchyVersion_;
    list->components = componentsVersion_;
  }
  return list->ordered;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  WalkScenes(scenes_, false, [&](const GameObject& o) {
    if (o.CompareTag(tag)) found = const_cast<GameObject*>(&o);
    return found != nullptr;
  });
  return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  WalkScenes(scenes_, false, [&](const GameObject& o) {
    if (o.CompareTag(tag)) out.push_back(const_cast<GameObject*>(&o));
    return false;
  });
  return out;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  GameObject* found = nullptr;
  const bool isPath = !nameOrPath.empty() && nameOrPath.front() == '/';
  WalkScenes(scenes_, false, [&](const GameObject& o) {
    if (isPath ? o.path() == nameOrPath : o.name() == nameOrPath) found = const_cast<GameObject*>(&o);
    return found != nullptr;
  });
  return found;
}

// ---- systems -------------------------------------------------------------------------------

void World::AddSystem(std::unique_ptr<WorldSystem> system) {
  const int order = system->order();
  auto at = std::find_if(systems_.begin(), systems_.end(), [order](const auto& s) { return s->order() > order; });
  systems_.insert(at, std::move(system));
  systemsChanged_ = true;
}

}  // namespace engine
