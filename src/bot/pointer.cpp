#include "bot/pointer.h"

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
  down_ = button->buttonRect.center();
  input_.TouchDown(kFingerId, *down_);
  return true;
}

void Pointer::Update() {
  if (!down_) return;
  input_.TouchUp(kFingerId, *down_);
  down_.reset();
}

}  // namespace bot
