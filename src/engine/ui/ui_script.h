#pragma once
// Drives widgets by object path for tests and the automated player, the way a finger would:
// finds the object, checks that its centre on screen is really its own (not covered, not
// inactive), and queues a touch there through the input system. The press and release are
// dispatched by the event system in the next frame's input phase, like real input.
#include "engine/input/input_script.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace engine {

class World;

enum class ClickFailure {
  None,
  Missing,          // no object at that path
  Inactive,         // the object or one above it is inactive
  NotOnScreen,      // not a RectTransform under a screen-space overlay canvas
  NoEventSystem,    // the world has no UI systems (UiSystem::Install)
  NotHit,           // no raycast target at its centre
  Covered,          // another widget is on top at its centre
  NotInteractable,  // the widget that would take the press is not interactable
};

struct [[nodiscard]] ClickResult {
  ClickFailure failure = ClickFailure::None;
  std::string message;      // what went wrong, naming the path; empty on success
  glm::vec2 point{0.f};     // the screen point used (pixels), when one was found
  explicit operator bool() const { return failure == ClickFailure::None; }
};

class UiScript {
 public:
  explicit UiScript(World& world);

  // Queues a tap (touch down and up in one frame) at the centre of the object at `path`
  // ("/Canvas/Panel/Button"). Nothing is queued on failure.
  ClickResult Click(std::string_view path);
  // Queues a press at the object's centre, moves in `steps` [>= 1] to `toPixels`, and a release,
  // all in one frame (sliders, scroll bars, scroll views).
  ClickResult Drag(std::string_view path, glm::vec2 toPixels, int steps = 4);
  // The checks of Click without queueing anything. Runs any pending layout first, so that the
  // centre is where the next frame will hit.
  ClickResult Check(std::string_view path) const;

  // The finger id scripted taps and drags use.
  static constexpr int kFingerId = InputScript::kTapFingerId;

 private:
  World* world_;
  InputScript input_;
};

}  // namespace engine
