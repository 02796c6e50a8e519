/*
 * Gives the rest of the kit one set of inputs from either a touch rig or the keyboard and mouse.
 * Each query first checks that this component is active, then asks Rig(), and falls back to the
 * desktop devices only when there is no rig. The rig search and the look are cached by frame
 * number, so several callers in one frame get the same answer.
 */
#include "kits/fpkit/input_manager.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "kits/fpkit/live_instance.h"
#include "kits/touch/keyboard_axes.h"
#include "kits/touch/touch_control_rig.h"

#include <cmath>

namespace fpkit {

InputManager* InputManager::Instance() {
  static engine::Ref<InputManager> cache;
  return LiveInstance(cache);
}

// The assigned rig wins, even if its object is inactive. A found rig is kept only while active;
// after that a new search runs.
touch::TouchControlRig* InputManager::Rig() const {
  if (touch::TouchControlRig* r = controls.get()) return r;
  if (touch::TouchControlRig* r = foundRig_.get(); r && r->gameObject().activeInHierarchy()) return r;
  // A scene without a rig is searched at most once per frame.
  const std::int64_t frame = engine::Time::frameCount();
  if (rigSearchFrame_ == frame) return nullptr;
  rigSearchFrame_ = frame;
  foundRig_ = touch::TouchControlRig::Find(world());
  return foundRig_.get();
}

glm::vec2 InputManager::MoveAxes() const {
  if (!isActiveAndEnabled()) return {0.f, 0.f};
  if (const touch::TouchControlRig* rig = Rig()) return rig->MoveAxes();
  return touch::KeyboardAxes();
}

glm::vec2 InputManager::RawLookPixels() const {
  if (const touch::TouchControlRig* rig = Rig()) return rig->LookDelta();
  // The mouse turns the view only while the cursor is locked, so moving a free pointer across a
  // menu doesn't.
  if (engine::Cursor::lockState() == engine::CursorLockMode::Locked) return engine::Input::mouseDelta();
  return {0.f, 0.f};
}

glm::vec2 InputManager::LookDegrees() const {
  const std::int64_t frame = engine::Time::frameCount();
  // The filter below must advance once per frame. A second caller would otherwise move it again
  // and get a different turn.
  if (lookFrame_ == frame) return look_;
  lookFrame_ = frame;
  const glm::vec2 raw = isActiveAndEnabled() ? RawLookPixels() * lookSensitivity * degreesPerPixel : glm::vec2(0.f);
  // Without smoothing the filter state still follows the input, so switching smoothing on later
  // doesn't replay an old turn. The negated test also sends a NaN time here.
  if (!lookSmoothing || !(smoothingTime > 0.f)) {
    smoothed_ = raw;
  } else {
    // A first-order filter of gain 1: the same total turn, spread over a few frames.
    const float dt = engine::Time::unscaledDeltaTime();
    // Unscaled time keeps the filter running at time scale 0. With a frame as long as
    // smoothingTime, k is about 0.63: a single 10 degree input comes out as 6.3, 2.3, 0.9 and so
    // on, adding up to 10.
    const float k = 1.f - std::exp(-dt / smoothingTime);
    smoothed_ += (raw - smoothed_) * k;
  }
  look_ = smoothed_;
  return look_;
}

bool InputManager::InteractPressed() const {
  if (!isActiveAndEnabled()) return false;
  if (const touch::TouchControlRig* rig = Rig()) return rig->InteractPressed();
  // True only in the frame the key goes down, so holding it doesn't repeat the action.
  return engine::Input::GetKeyDown(engine::Key::E);
}

bool InputManager::MenuPressed() const {
  if (!isActiveAndEnabled()) return false;
  if (const touch::TouchControlRig* rig = Rig()) return rig->MenuPressed();
  return engine::Input::GetKeyDown(engine::Key::Escape);
}

void InputManager::RegisterType() {
  engine::Register<InputManager>()
      .Field("controls", &InputManager::controls)
      .Field("lookSensitivity", &InputManager::lookSensitivity)
      .Field("degreesPerPixel", &InputManager::degreesPerPixel)
      .Field("lookSmoothing", &InputManager::lookSmoothing)
      .Field("smoothingTime", &InputManager::smoothingTime)
      .Method("SetLookSensitivity", &InputManager::SetLookSensitivity)
      .Method("SetLookSmoothing", &InputManager::SetLookSmoothing);
}

}  // namespace fpkit
