/*
 * Adds up the drags of one finger within a frame and hands the sum out, scaled, until the frame
 * count moves on. The first finger down owns the pad until it lifts or the pad is disabled; drags
 * of other fingers are ignored.
 */
#include "kits/touch/look_pad.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"

namespace touch {

glm::vec2 LookPad::LookDelta() const {
  if (deltaFrame_ != engine::Time::frameCount()) return {0.f, 0.f};
  return delta_ * scale;
}

void LookPad::OnPointerDown(const engine::PointerEventData& e) {
  if (!pointerId_) pointerId_ = e.pointerId;
}

void LookPad::OnDrag(const engine::PointerEventData& e) {
  if (pointerId_ != e.pointerId) return;
  const std::int64_t frame = engine::Time::frameCount();
  // Drags of 3 and 4 pixels in one frame sum to 7; the first drag of a later frame starts from
  // zero.
  if (deltaFrame_ != frame) {
    delta_ = {0.f, 0.f};
    deltaFrame_ = frame;
  }
  delta_ += e.delta;
}

void LookPad::OnPointerUp(const engine::PointerEventData& e) {
  if (pointerId_ == e.pointerId) pointerId_.reset();
}

void LookPad::OnEndDrag(const engine::PointerEventData& e) { OnPointerUp(e); }

void LookPad::OnDisable() {
  pointerId_.reset();
  deltaFrame_ = -1;
}

void LookPad::RegisterType() {
  engine::Register<LookPad>().Field("scale", &LookPad::scale);
}

}  // namespace touch
