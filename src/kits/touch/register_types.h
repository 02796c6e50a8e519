#pragma once
namespace touch {
// Registers the rig, joystick, look pad and button with the meta registry. Idempotent.
void RegisterTouchTypes();
}  // namespace touch
