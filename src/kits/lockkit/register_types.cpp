/*
 * Registers the first-person kit, then LockActivator, which derives from that kit's Interactable.
 */
#include "kits/lockkit/register_types.h"

#include "kits/fpkit/register_types.h"
#include "kits/lockkit/lock_activator.h"

namespace lockkit {

void RegisterLockkitTypes() {
  fpkit::RegisterFpkitTypes();
  LockActivator::RegisterType();
}

}  // namespace lockkit
