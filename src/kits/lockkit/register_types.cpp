#include "kits/lockkit/register_types.h"

#include "engine/core/type_builder.h"
#include "kits/fpkit/register_types.h"
#include "kits/lockkit/lock_activator.h"

namespace lockkit {

void RegisterLockkitTypes() {
  fpkit::RegisterFpkitTypes();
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
