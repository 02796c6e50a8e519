#pragma once
// The schedule: every world system's slot, in one table. Within each phase the world runs its
// systems by ascending slot (see World::Step for the phases). Each slot is held by one system
// type, so no order depends on which system happened to be added first; the values are spaced
// so a new system can go between two without renumbering.
//
// Phase by phase, what the slots below decide:
//   input (2)    Input, then UiEvents (presses see this frame's state), then LateInput
//   advance (7)  Navigation, then Cutscenes, then Animators, then Audio: agents move first, a
//                cutscene's animator cues take effect in the same frame, and sound follows
//                everything that moved its source
//   end (10)     SceneSwitch, then Store: the settings writes of a scene switch's hooks are
//                committed in the same frame
//   scene hooks  SessionSetup sees an activated scene before Navigation bakes for it
// Physics (3) and UiLayout (9) are alone in their phases; Assets takes part in none.
#include <climits>

namespace engine {

enum class SystemSlot : int {
  Input = -1000,        // InputSystem: queued events become this frame's input state
  Assets = 0,           // AssetDatabase: the run's assets; no phase of its own
  UiLayout = 10,        // UiSystem: canvases fitted to the screen, dirty layouts rebuilt
  SessionSetup = 20,    // a kit's per-world session: places the player in an activated scene
  UiEvents = 100,       // EventSystem: UI presses, clicks, drags and typing
  SceneSwitch = 900,    // SceneManager: loads, unloads and activation at the end of the frame
  Physics = 1000,       // PhysicsSystem: one simulation step and its callbacks
  Navigation = 1010,    // NavigationSystem: the mesh and its agents
  Store = 1020,         // StoreSystem: hands the frame's settings writes to the writer
  Cutscenes = 2000,     // CutsceneSystem
  Animators = 2010,     // AnimatorSystem
  Audio = 2100,         // AudioSystem: sources and the listener
  LateInput = INT_MAX,  // after every other input system (simulated ad networks' callbacks)
};

[[nodiscard]] constexpr int OrderOf(SystemSlot slot) { return static_cast<int>(slot); }

}  // namespace engine
