#pragma once
// What a full-screen panel (a note, a keypad) does to the rest of the game: the touch controls of
// the scene's VeskCore are hidden while it is open, and the first-person kit's interaction
// manager takes control away from the player.
namespace vesk {

class PanelSwitch {
 public:
  PanelSwitch() = delete;
  // Shows or hides the touch-control root; nothing when the scene has no VeskCore or root.
  static void SetControlsVisible(bool visible);
  // Enables or disables the player; nothing when there is no interaction manager.
  static void SetPlayerEnabled(bool enabled);
};

}  // namespace vesk
