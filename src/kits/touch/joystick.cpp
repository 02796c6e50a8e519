/*
 * Turns one finger's position, or the keys and gamepad, into a direction no longer than 1. A press
 * claims the stick by storing its pointer id, drags from that pointer update the value and the
 * knob through Follow, and Release clears all three. While a pointer holds the stick, Direction
 * ignores the other inputs.
 */
#include "kits/touch/joystick.h"

#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "kits/touch/keyboard_axes.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace touch {

glm::vec2 Joystick::Direction() const {
  if (pointerId_) return touchValue_;
  if (!keyboardInput || !isActiveAndEnabled()) return {0.f, 0.f};
  // Keys and a gamepad's stick together; the stick is analogue, the keys full scale.
  const glm::vec2 d = glm::clamp(KeyboardAxes() + engine::Input::moveAxis(), glm::vec2(-1.f), glm::vec2(1.f));
  const float len = glm::length(d);
  // Two keys at once give (1, 1), of length 1.41; dividing makes it (0.71, 0.71), so diagonals are
  // no faster.
  return len > 1.f ? d / len : d;
}

glm::vec2 Joystick::ApplyDeadZone(glm::vec2 raw) const {
  const float len = glm::length(raw);
  // The negated test also sends NaN to zero. Lengths beyond the dead zone are not rescaled: with
  // deadZone 0.2, a length of 0.3 stays 0.3.
  if (!(len > deadZone)) return {0.f, 0.f};
  if (len > 1.f) raw /= len;
  return glm::clamp(raw, glm::vec2(-1.f), glm::vec2(1.f));
}

void Joystick::Follow(glm::vec2 screenPixels) {
  const auto* rt = dynamic_cast<const engine::RectTransform*>(&transform());
  if (!rt) return;
  const auto& corners = rt->GetWorldCorners();  // screen pixels under an overlay canvas
  const float halfWidth = 0.5f * (corners[2].x - corners[0].x);
  // With a width of 200 and handleRange 1 the radius is 100, so a touch 50 pixels right of the
  // centre gives 0.5, if that is past the dead zone, and puts the knob at 50.
  const float radius = halfWidth * (handleRange > 0.f ? handleRange : 1.f);
  if (!(radius > 0.f)) return;
  touchValue_ = ApplyDeadZone((screenPixels - rt->screenCenter()) / radius);
  if (auto* h = knob.get()) h->SetAnchoredPosition(touchValue_ * radius);
}

void Joystick::Release() {
  pointerId_.reset();
  touchValue_ = {0.f, 0.f};
  if (auto* h = knob.get()) h->SetAnchoredPosition({0.f, 0.f});
}

void Joystick::OnPointerDown(const engine::PointerEventData& e) {
  if (pointerId_ && *pointerId_ != e.pointerId) return;  // a second finger does not steal it
  pointerId_ = e.pointerId;
  Follow(e.position);
}

void Joystick::OnDrag(const engine::PointerEventData& e) {
  // An empty pointerId_ equals no id, so drags without an accepted press are ignored.
  if (pointerId_ == e.pointerId) Follow(e.position);
}

void Joystick::OnPointerUp(const engine::PointerEventData& e) {
  if (pointerId_ == e.pointerId) Release();
}

void Joystick::OnEndDrag(const engine::PointerEventData& e) {
  // Whichever of pointer up and end of drag comes first releases; the other then matches nothing.
  if (pointerId_ == e.pointerId) Release();
}

// Without this, a stick disabled under a finger would keep its last direction.
void Joystick::OnDisable() { Release(); }

void Joystick::RegisterType() {
  engine::Register<Joystick>()
      .Field("handleRange", &Joystick::handleRange)
      .Field("deadZone", &Joystick::deadZone)
      .Field("keyboardInput", &Joystick::keyboardInput)
      .Field("knob", &Joystick::knob);
}

}  // namespace touch
