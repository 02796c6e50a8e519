/*
 * Runs the registration function of each input enum, giving one call that covers them all.
 */
#include "engine/input/register_types.h"

#include "engine/input/cursor.h"
#include "engine/input/input_event.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

void RegisterInputTypes() {
  RegisterKey();
  RegisterMouseButton();
  RegisterTouchPhase();
  RegisterCursorLockMode();
}

}  // namespace engine
