#pragma once
// A finger on the screen: taps a button found by its label, down at the button's centre in one
// frame and up the next, as a person's tap takes more than an instant.
#include "bot/screen_reader.h"
#include "engine/input/input_script.h"

#include <optional>
#include <string>
#include <string_view>

namespace bot {

class Pointer {
 public:
  explicit Pointer(engine::World& world);

  // Puts the finger down on the visible button labelled `label`. False, with `error` naming
  // what was on screen, when there is no such button or a tap is under way.
  bool Tap(std::string_view label, std::string& error);
  // Puts the finger down on the visible button drawn as the picture named `name` (an icon
  // without a label).
  bool TapIcon(std::string_view name, std::string& error);
  // Once per frame before the step, ahead of any new tap: lifts the finger put down in the
  // frame before.
  void Update();
  [[nodiscard]] bool busy() const { return down_.has_value(); }

  // Apart from the ids the platform and the scripted one-frame taps use.
  static constexpr int kFingerId = 900;

 private:
  bool Press(glm::vec2 at, const engine::GameObject* button, std::string_view what, std::string& error);

  engine::World* world_;
  engine::InputScript input_;
  std::optional<glm::vec2> down_;
};

}  // namespace bot
