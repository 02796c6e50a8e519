#pragma once
// Network A's screen anchors for banner views. The numeric values are the network's own (0..6).
#include <string_view>

namespace adsdk {

enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

[[nodiscard]] std::string_view ToString(AdPosition position);

}  // namespace adsdk
