#pragma once
// The engine's own key codes. The window layer maps platform key codes onto these; game code and
// tests never see the platform's codes.
#include <cstddef>
#include <string_view>

namespace engine {

enum class Key : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Enter, Escape, Backspace, Tab, Delete,
  Left, Right, Up, Down,
  Home, End, PageUp, PageDown,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count  // not a key: the number of codes
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// Names every key (but None) for scenes. Idempotent.
void RegisterKey();

// "A", "Digit0", "LeftShift"...; empty for None and out-of-range values.
[[nodiscard]] std::string_view KeyName(Key key);

}  // namespace engine
