#pragma once
#include <cstdint>

namespace ZENKTOOLS::UI {

// What an animator does when its animation reaches the end.
enum class UIAnimationWrapMode : std::int32_t {
  Hold = 0,  // stop on the final state
  Loop = 1,  // rewind to the initial state (and wait to be played again)
};

void RegisterUIAnimationWrapMode();

}  // namespace ZENKTOOLS::UI
