/*
 * Folds a stream of input events into per-frame state. BeginFrame drops what belonged to the last
 * frame, then Apply is called once per event and updates key and button flags, mouse, axis and
 * touches. Changes of the left button and of fingers are also appended to one pointer list, which
 * keeps their relative order. Held flags, the mouse position, the move axis and live touches carry
 * over between frames.
 */
#include "engine/input/input_state.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

void InputState::BeginFrame() {
  // Masking with kHeld clears both edge bits at once: a key pressed last frame goes from 3 (held
  // and down) to 1.
  for (auto& k : keys_) k &= kHeld;
  for (auto& b : buttons_) b &= kHeld;
  mouseDelta_ = {0.f, 0.f};
  scroll_ = {0.f, 0.f};
  text_.clear();
  pointer_.clear();
  // Ended touches stay readable for the frame they ended in and are removed here, before the loop
  // would reset their phase to Stationary.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0.f, 0.f};
    t.beganThisFrame = false;
  }
}

bool InputState::Has(Key key, std::uint8_t bit) const {
  const auto i = static_cast<std::size_t>(key);
  // Index 0 is Key::None, which never reads as pressed; a negative code converts to a huge index
  // and fails the size check.
  return i > 0 && i < keys_.size() && (keys_[i] & bit);
}

bool InputState::anyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](std::uint8_t k) { return k & kHeld; });
}
bool InputState::anyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](std::uint8_t k) { return k & kDown; });
}

const Touch* InputState::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}
Touch* InputState::MutableTouch(int fingerId) { return const_cast<Touch*>(FindTouch(fingerId)); }

void InputState::Press(std::uint8_t& flags) {
  if (flags & kHeld) return;  // key repeat is not a new press
  flags |= kHeld | kDown;
}
// The down bit is kept, so a press and release within one frame goes 0, 3, 6: both edges read true
// while held reads false. Releasing something not held makes no up edge.
void InputState::Release(std::uint8_t& flags) {
  if (!(flags & kHeld)) return;
  flags = static_cast<std::uint8_t>((flags & ~kHeld) | kUp);
}

// Ending a finger that is unknown or already ended does nothing, so a pointer gets no second Up or
// Cancel. With usePosition false the last known position stands, since a cancel brings none.
void InputState::EndTouch(int fingerId, glm::vec2 position, bool canceled, bool usePosition) {
  Touch* t = MutableTouch(fingerId);
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
  if (usePosition) {
    t->deltaPosition += position - t->position;
    t->position = position;
  }
  t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  pointer_.push_back({fingerId, canceled ? PointerPhase::Cancel : PointerPhase::Up, t->position});
}

void InputState::ReleaseAll() {
  moveAxis_ = {0.f, 0.f};
  for (std::size_t i = 1; i < keys_.size(); ++i) Release(keys_[i]);
  for (int b = 0; b < kMouseButtonCount; ++b) {
    // The held bit is read before Release clears it. A held left button then ends in Cancel, not
    // Up, which lets a listener tell lost input from a real click.
    const bool wasLeft = b == 0 && (buttons_[0] & kHeld);
    Release(buttons_[static_cast<std::size_t>(b)]);
    if (wasLeft) pointer_.push_back({kMousePointerId, PointerPhase::Cancel, mouse_});
  }
  std::vector<int> live;
  for (const Touch& t : touches_) live.push_back(t.fingerId);
  for (int id : live) EndTouch(id, {}, true, false);
}

void InputState::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::KeyDown:
      if (e.key != Key::None && e.key < Key::Count) Press(keys_[static_cast<std::size_t>(e.key)]);
      break;
    case T::KeyUp:
      if (e.key != Key::None && e.key < Key::Count) Release(keys_[static_cast<std::size_t>(e.key)]);
      break;
    case T::Text:
      text_ += e.text;
      break;
    case T::MouseMove:
      if (e.position == mouse_) break;
      // Deltas add up over the frame: from x = 10, moves to 15 and then 12 give +5 - 3 = +2.
      mouseDelta_ += e.position - mouse_;
      mouse_ = e.position;
      pointer_.push_back({kMousePointerId, PointerPhase::Move, mouse_});
      break;
    case T::MouseDown: {
      auto& flags = buttons_[static_cast<std::size_t>(e.button)];
      // Sampled before Press so that a repeated down for a held button adds no second pointer
      // Down.
      const bool wasHeld = flags & kHeld;
      Press(flags);
      if (e.button == MouseButton::Left && !wasHeld) pointer_.push_back({kMousePointerId, PointerPhase::Down, mouse_});
      break;
    }
    case T::MouseUp: {
      auto& flags = buttons_[static_cast<std::size_t>(e.button)];
      const bool wasHeld = flags & kHeld;
      Release(flags);
      if (e.button == MouseButton::Left && wasHeld) pointer_.push_back({kMousePointerId, PointerPhase::Up, mouse_});
      break;
    }
    case T::Scroll:
      scroll_ += e.position;
      break;
    case T::MouseDelta:
      mouseDelta_ += e.position;
      break;
    case T::TouchDown: {
      Touch* t = MutableTouch(e.fingerId);
      if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
        // A second "down" for a finger that never came up: treat it as a move.
        Apply(InputEvent::TouchMoveTo(e.fingerId, e.position));
        break;
      }
      // The finger ended earlier this frame and is down again; its old entry goes first so that
      // each id has one touch. The pointer t must not be used after this erase.
      if (t) std::erase_if(touches_, [&](const Touch& x) { return x.fingerId == e.fingerId; });
      touches_.push_back({e.fingerId, e.position, {0.f, 0.f}, e.position, TouchPhase::Began, true});
      pointer_.push_back({e.fingerId, PointerPhase::Down, e.position});
      break;
    }
    case T::TouchMove: {
      Touch* t = MutableTouch(e.fingerId);
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled || t->position == e.position) break;
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      // A touch that began this frame keeps phase Began even when it moves; only Stationary turns
      // into Moved.
      if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      pointer_.push_back({e.fingerId, PointerPhase::Move, e.position});
      break;
    }
    case T::TouchUp:
      EndTouch(e.fingerId, e.position, false, true);
      break;
    case T::TouchCancel:
      EndTouch(e.fingerId, {}, true, false);
      break;
    case T::ReleaseAll:
      ReleaseAll();
      break;
    case T::MoveAxis: {
      glm::vec2 a = e.position;
      // Checked before the clamp, because a NaN would pass through the clamp and the length test
      // and stay in the held axis.
      if (!std::isfinite(a.x) || !std::isfinite(a.y)) a = {0.f, 0.f};
      a = glm::clamp(a, glm::vec2(-1.f), glm::vec2(1.f));
      const float len = glm::length(a);
      // For example, (1, 1) has length 1.41 and becomes about (0.71, 0.71), while (0.3, 0.4) has
      // length 0.5 and is kept.
      moveAxis_ = len > 1.f ? a / len : a;  // a stick's corner is no faster than its edge
      break;
    }
  }
}

}  // namespace engine
