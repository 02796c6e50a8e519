#pragma once
// A facility that takes part in the frame (input, physics, animation, audio, UI, scene switching,
// the settings store). The engine core knows these phases only; the facilities live in their own
// libraries and add themselves to a world.
namespace engine {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Lower runs first within each phase.
  [[nodiscard]] virtual int order() const { return 0; }
  virtual void Input(World&) {}                             // phase 2
  virtual void PhysicsStep(World&, float /*seconds*/) {}    // phase 3, after OnPhysicsStep
  virtual void Advance(World&) {}                           // phase 7
  virtual void Layout(World&) {}                            // phase 9
  virtual void Draw(World&) {}                              // phase 9, after layout
  virtual void EndOfFrame(World&) {}                        // phase 10, after deferred destroys
  // A scene is about to be unloaded (its objects still exist) or has just been activated.
  virtual void SceneUnloading(World&, class Scene&) {}
  virtual void SceneActivated(World&, class Scene&) {}
};

}  // namespace engine
