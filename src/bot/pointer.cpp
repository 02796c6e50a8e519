/*
 * Spreads one tap over two calls: Press checks the spot and sends the touch down, and the next
 * Update sends the touch up. `down_` holds both the point and the fact that a tap is under way, so
 * while it is set further taps are refused.
 */
#include "bot/pointer.h"

#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

#include <fmt/format.h>

namespace bot {

Pointer::Pointer(engine::World& world) : world_(&world), input_(world) {}

bool Pointer::Tap(std::string_view label, std::string& error) {
  if (down_) {
    error = fmt::format("tap \"{}\": a tap is under way", label);
    return false;
  }
  const ScreenReader reader(*world_);
  const std::optional<ScreenText> button = reader.FindButton(label);
  if (!button) {
    std::string seen;
    for (const ScreenText& t : reader.Texts()) seen += fmt::format("{}\"{}\"", seen.empty() ? "" : ", ", t.text);
    error = fmt::format("tap \"{}\": no such button on screen (texts: {})", label, seen.empty() ? "none" : seen);
    return false;
  }
  return Press(button->buttonRect.center(), button->button, fmt::format("\"{}\"", label), error);
}

bool Pointer::TapIcon(std::string_view name, std::string& error) {
  if (down_) {
    error = fmt::format("tap {}: a tap is under way", name);
    return false;
  }
  const ScreenReader reader(*world_);
  const std::optional<ScreenWidget> icon = reader.FindWidget(name);
  // A picture that is not a button is refused just like a missing one.
  if (!icon || !icon->isButton) {
    error = fmt::format("tap {}: no such button on screen", name);
    return false;
  }
  return Press(icon->rect.center(), world_->Find(icon->path), name, error);
}

bool Pointer::Press(glm::vec2 at, const engine::GameObject* button, std::string_view what, std::string& error) {
  // A person sees when a panel lies over the button; a tap there would land on the panel.
  if (const auto* events = world_->GetSystem<engine::EventSystem>()) {
    const engine::Graphic* top = events->RaycastTopmost(at);
    // The topmost hit may be a label or picture inside the button, so descendants count as the
    // button. With no hit, or no known button, the tap goes ahead.
    if (top && button && !top->gameObject().IsChildOf(*button)) {
      error = fmt::format("tap {}: covered by {}", what, top->gameObject().path());
      return false;
    }
  }
  // Set only after the check, so a refused tap leaves the finger free.
  down_ = at;
  input_.TouchDown(kFingerId, *down_);
  return true;
}

void Pointer::Update() {
  if (!down_) return;
  // Lifts at the stored point, even if the button has moved since.
  input_.TouchUp(kFingerId, *down_);
  down_.reset();
}

}  // namespace bot
