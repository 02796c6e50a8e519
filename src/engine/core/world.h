#pragma once
// One running game: its scenes, clock, frame, routines and systems. Headless callers drive it
// with Step(seconds); the windowed loop does the same with the real frame time.
//
// Frame order (fixed; tests rely on it). Systems run by their slot in system_order.h:
//  1 clock
//  2 input: InputSystem (events become input state), EventSystem (UI presses and clicks), then
//    late input systems (simulated ad networks' callbacks)
//  3 physics steps, while scaled time holds a fixed step: OnPhysicsStep, then PhysicsSystem (one
//    simulation step, then trigger and collision callbacks)
//  4 OnStart of newly enabled components  5 OnUpdate  6 routines, then delayed calls
//  7 advance: NavigationSystem (agents), CutsceneSystem, AnimatorSystem, AudioSystem
//  8 OnLateUpdate
//  9 UiSystem's layout, then drawing (windowed and offscreen only)
//  10 deferred destroys, then SceneManager (scene switches and activation), then StoreSystem
//    (the frame's settings writes handed to the writer)
//
// Within phases 3 (OnPhysicsStep), 4, 5 and 8 components run in one order, the order finding
// uses: scene load order, then hierarchy pre-order, then component order on each object. It does
// not depend on history: disabling and enabling a component, or deactivating and activating its
// object, puts it back in its place. What is enabled during a pass runs from the next pass on.
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/tick_list.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world_system.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code talks to through static facades (Time, Find...): the newest one alive.
  [[nodiscard]] static World* Current();
  [[nodiscard]] static World& Get();  // throws std::logic_error when there is none

  // Runs one frame of `seconds` real time [>= 0].
  void Step(double seconds);
  [[nodiscard]] Clock& clock() { return clock_; }
  [[nodiscard]] const Clock& clock() const { return clock_; }

  // ---- scenes
  // A new, empty scene that is not live yet: objects built into it stay inactive until
  // ActivateScene. The first scene activated becomes the active scene.
  Scene& CreateScene(std::string name, int buildIndex = -1);
  void ActivateScene(Scene& scene);
  // Destroys every object of the scene now (OnDisable, OnDestroy) and removes it.
  void UnloadScene(Scene& scene);
  [[nodiscard]] Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  // The scene that holds objects kept across loads.
  [[nodiscard]] Scene& persistentScene();
  [[nodiscard]] const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  // Moves a root object into the persistent scene; refused (logged) for child objects.
  void KeepAcrossLoads(GameObject& object);

  // ---- objects
  // Made active in `parent` (or in the active scene's roots); OnCreate/OnEnable run as
  // components are added.
  GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
  // The same with a derived transform type (a rectangle for UI objects).
  GameObject& CreateGameObject(std::string name, GameObject* parent, std::unique_ptr<Transform> transform);
  // Builds into a scene that need not be live (the scene loader).
  GameObject& CreateGameObjectIn(Scene& scene, std::string name, GameObject* parent,
                                 std::unique_ptr<Transform> transform = nullptr);
  // Deferred to the end of the frame; references read empty at once.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // The same after `seconds` of scaled time: at the end of the first frame whose Time::time has
  // reached now + seconds (never while the time scale is 0). 0 or less is the end of this frame.
  void Destroy(GameObject& object, double seconds);
  void Destroy(Component& component, double seconds);

  // ---- finding (scene load order, then hierarchy pre-order, then component order)
  template <typename T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
    return static_cast<T*>(FindObjectOfType(T::StaticType(), includeInactive));
  }
  template <typename T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : FindObjectsOfType(T::StaticType(), includeInactive)) out.push_back(static_cast<T*>(c));
    return out;
  }
  [[nodiscard]] Component* FindObjectOfType(const TypeInfo& type, bool includeInactive = false) const;
  // Live components of a type (enabled, on active objects, not being destroyed), in the order
  // above. The first ask for a type walks the scenes once; from then on the list follows enable
  // and disable, as the tick lists do, so per-frame readers (the renderer) never walk.
  template <typename T>
  [[nodiscard]] std::vector<T*> LiveObjectsOfType() {
    std::vector<T*> out;
    for (Component* c : LiveObjectsOfType(T::StaticType())) out.push_back(static_cast<T*>(c));
    return out;
  }
  [[nodiscard]] const std::vector<Component*>& LiveObjectsOfType(const TypeInfo& type);
  [[nodiscard]] std::vector<Component*> FindObjectsOfType(const TypeInfo& type, bool includeInactive = false) const;
  // Active objects only.
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // An active object by name, or by path "/Root/Child".
  [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;

  // ---- systems
  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    AddSystem(std::unique_ptr<WorldSystem>(std::move(s)));
    return ref;
  }
  void AddSystem(std::unique_ptr<WorldSystem> system);
  template <typename T>
  [[nodiscard]] T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Bumped whenever an object is created, destroyed, reparented or reordered among its
  // siblings, so caches of hierarchy order (UI drawing lists) know when to rebuild.
  [[nodiscard]] std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void NoteHierarchyChanged() { ++hierarchyVersion_; }

  [[nodiscard]] RoutineScheduler& routines() { return routines_; }
  [[nodiscard]] InvokeScheduler& invokes() { return invokes_; }
  [[nodiscard]] std::size_t tickedCount(TickKind kind) const { return ticks_[static_cast<int>(kind)].size(); }

  // Runs the deferred destroys now (the end-of-frame phase does this; scene loaders too).
  void FlushDestroys();
  // Logs one error naming the object, component and callback of an exception in flight.
  static void ReportException(const Component& c, std::string_view callback);

 private:
  friend class GameObject;
  friend class Behaviour;

  void ComponentEnabled(Component& c);
  void ComponentDisabled(Component& c);
  void CreateAndEnable(Component& c);
  void Disable(Component& c);
  void FinalizeDestroy(GameObject& o);
  void FinalizeDestroy(Component& c);
  void FreeFinalized();
  void RunStarts();
  void RunPhysics();
  void RunTimedDestroys();
  // Puts the tick lists in frame order, numbering the components again when the hierarchy or a
  // component list changed since the last time.
  void SortForFrameOrder();
  void NumberComponents();
  void NoteComponentAdded() { ++componentsVersion_; }
  template <typename F>
  void ForEachSystem(const char* phase, F&& f);

  Clock clock_;
  RoutineScheduler routines_{clock_};
  InvokeScheduler invokes_{clock_};
  TickList ticks_[3] = {TickList(TickKind::Update), TickList(TickKind::LateUpdate), TickList(TickKind::PhysicsStep)};
  std::vector<ObjectHandle> pendingStarts_;
  struct LiveList {
    const TypeInfo* type = nullptr;
    std::unordered_set<Component*> members;
    std::vector<Component*> ordered;  // members in frame order, minus those being destroyed
    bool stale = true;
    std::uint64_t hierarchy = 0, components = 0;  // versions `ordered` was sorted at
  };
  std::vector<std::unique_ptr<LiveList>> live_;
  std::vector<Object*> pendingDestroys_;
  struct TimedDestroy {
    ObjectHandle target;
    double due;  // scaled seconds
  };
  std::vector<TimedDestroy> timedDestroys_;
  std::size_t flushNext_ = 0;  // the next entry FlushDestroys finalizes
  int flushDepth_ = 0;
  // Objects whose destruction is complete, freed together when the flush ends: one pass over
  // each list they sit in, where erasing each at once would shift the list once per object.
  std::vector<GameObject*> finalized_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistent_ = nullptr;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> phaseSystems_;  // the order phases walk; rebuilt between phases
  bool systemsChanged_ = false;
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t componentsVersion_ = 0;
  std::uint64_t numberedHierarchy_ = ~std::uint64_t{0};  // versions at the last NumberComponents
  std::uint64_t numberedComponents_ = 0;
  int systemDepth_ = 0;
};

// Static conveniences on the current world, for game code.
inline void Destroy(GameObject& o) { o.world().Destroy(o); }
inline void Destroy(Component& c) { c.world().Destroy(c); }
inline void Destroy(GameObject& o, double seconds) { o.world().Destroy(o, seconds); }
inline void Destroy(Component& c, double seconds) { c.world().Destroy(c, seconds); }

}  // namespace engine
