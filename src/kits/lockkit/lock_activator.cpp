/*
 * Runs a lock's exchange with its puzzle. OnInteract shows the puzzle, disables the player and
 * sends the message; the answer arrives through Win, Lose or DeactivateObject, which raise their
 * hook and then call Close. The open_ flag links the two halves, so control is given back once for
 * each opening.
 */
#include "kits/lockkit/lock_activator.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "kits/fpkit/interaction_manager.h"

namespace lockkit {

void LockActivator::OnCreate() {
  Interactable::OnCreate();
  const std::string base = path() + " LockActivator.";
  onActivated.SetLabel(base + "onActivated");
  onWin.SetLabel(base + "onWin");
  onLose.SetLabel(base + "onLose");
  onDeactivated.SetLabel(base + "onDeactivated");
}

void LockActivator::OnInteract() {
  engine::GameObject* puzzle = puzzleObject.get();
  if (!puzzle) {
    engine::Log::Error("{}: LockActivator has no puzzle object", path());
    return;
  }
  // Set before the message goes out, and the player is disabled before it too: a puzzle that
  // answers from inside Activate then finds the lock open, and its Close enables the player last.
  open_ = true;
  puzzle->SetActive(true);
  if (fpkit::InteractionManager* m = fpkit::InteractionManager::Instance()) m->DisablePlayer();
  if (puzzle->SendMessage("Activate", engine::Value(engine::Ref<engine::Object>(this))) == 0)
    engine::Log::Warning("{}: the puzzle {} has no Activate", path(), puzzle->path());
  onActivated.Invoke();
}

void LockActivator::Close() {
  // Cleared before the player is enabled, so a second answer finds the lock closed and returns
  // early.
  const bool wasOpen = open_;
  open_ = false;
  if (hidePuzzleOnClose) {
    if (engine::GameObject* puzzle = puzzleObject.get()) puzzle->SetActive(false);
  }
  // Only the puzzle this lock opened gives control back: a late answer must not free a player
  // that the game has disabled since (a caught player, a cutscene).
  if (!wasOpen) return;
  if (fpkit::InteractionManager* m = fpkit::InteractionManager::Instance()) m->EnablePlayer();
}

void LockActivator::Win() {
  // The solved flag and the disabling come before the hook, so onWin listeners already see the
  // final state. They run while the puzzle has yet to be hidden and the player is still disabled.
  solved_ = true;
  if (disableWhenSolved) SetEnabled(false);
  onWin.Invoke();
  Close();
}

void LockActivator::Lose() {
  onLose.Invoke();
  Close();
}

void LockActivator::DeactivateObject() {
  onDeactivated.Invoke();
  Close();
}

void LockActivator::RegisterType() {
  engine::Register<LockActivator>()
      .Field("puzzleObject", &LockActivator::puzzleObject)
      .Field("hidePuzzleOnClose", &LockActivator::hidePuzzleOnClose)
      .Field("disableWhenSolved", &LockActivator::disableWhenSolved)
      .Field("onActivated", &LockActivator::onActivated)
      .Field("onWin", &LockActivator::onWin)
      .Field("onLose", &LockActivator::onLose)
      .Field("onDeactivated", &LockActivator::onDeactivated)
      .Method("Win", &LockActivator::Win)
      .Method("Lose", &LockActivator::Lose)
      .Method("DeactivateObject", &LockActivator::DeactivateObject);
}

}  // namespace lockkit
