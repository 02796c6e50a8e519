#pragma once
// The mouse pointer's lock state and visibility. Game code sets them; the window layer applies
// them to the platform cursor. While locked, the UI ignores the mouse pointer (touches still
// reach it). Main thread only.

namespace engine {

enum class CursorLockMode { None, Locked, Confined };
void RegisterCursorLockMode();

class Cursor {
 public:
  Cursor() = delete;

  [[nodiscard]] static CursorLockMode lockState();
  static void SetLockState(CursorLockMode mode);
  [[nodiscard]] static bool visible();
  static void SetVisible(bool visible);

  // Unlocked and visible again (tests).
  static void ResetState();
};

}  // namespace engine
