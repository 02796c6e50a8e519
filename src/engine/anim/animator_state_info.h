#pragma once
// A snapshot of the state an animator plays, handed to state behaviours and game code.
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
  std::string_view name;  // valid while the controller lives
  int index = -1;         // -1: no state
  float time = 0;         // seconds since the state was entered, scaled by its speeds
  float normalizedTime = 0;  // passes played: 0.5 halfway through the first, 2.25 into the third
  float length = 0;       // seconds of one pass
  bool loop = false;

  [[nodiscard]] bool IsName(std::string_view n) const { return name == n; }
};

}  // namespace engine
