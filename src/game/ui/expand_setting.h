#pragma once
#include <cstdint>

namespace ZENKTOOLS::Utils::MiniComponents::UI {

// Which cell dimensions of an auto-expanding grid stretch to fill its container.
enum class ExpandSetting : std::int32_t { x = 0, y = 1, both = 2, none = 3 };

void RegisterExpandSetting();

}  // namespace ZENKTOOLS::Utils::MiniComponents::UI
