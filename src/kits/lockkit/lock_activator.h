#pragma once
// An interactable that opens a puzzle: interacting shows the puzzle object, sends it the message
// "Activate" with this activator, and takes control from the player. The puzzle reports back
// by calling "Win", "Lose" or "DeactivateObject" (by name, usually delayed); each raises its
// own hook, hides the puzzle and gives control back to the player.
#include "engine/core/hook.h"
#include "engine/core/ref.h"
#include "kits/fpkit/interactable.h"

namespace lockkit {

class LockActivator : public fpkit::Interactable {
  VESK_TYPE(LockActivator, fpkit::Interactable)
  static void RegisterType();

  engine::Ref<engine::GameObject> puzzleObject;
  bool hidePuzzleOnClose = true;
  // After a win the activator stops being interactable, so the solved lock stays solved.
  bool disableWhenSolved = true;
  engine::Hook<> onActivated;
  engine::Hook<> onWin;
  engine::Hook<> onLose;
  engine::Hook<> onDeactivated;

  void Win();
  void Lose();
  void DeactivateObject();
  [[nodiscard]] bool isOpen() const { return open_; }
  [[nodiscard]] bool isSolved() const { return solved_; }

  void OnCreate() override;

 protected:
  void OnInteract() override;

 private:
  void Close();
  bool open_ = false;
  bool solved_ = false;
};

}  // namespace lockkit
