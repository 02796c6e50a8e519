/*
 * Maps key codes to names through one table, and registers those same names for the Key enum, so
 * lookup and registration can't disagree.
 */
#include "engine/input/key.h"

#include "engine/core/type_builder.h"

#include <array>
#include <string>

namespace engine {
namespace {

// Indexed by the numeric key code, so entries must follow the enum's order exactly: A is 1, Z is
// 26, Digit0 is 27. A key inserted in the enum alone would shift every later name.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "",       "A",      "B",      "C",      "D",      "E",      "F",      "G",       "H",        "I",
    "J",      "K",      "L",      "M",      "N",      "O",      "P",      "Q",       "R",        "S",
    "T",      "U",      "V",      "W",      "X",      "Y",      "Z",      "Digit0",  "Digit1",   "Digit2",
    "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9", "Space",   "Enter",    "Escape",
    "Backspace", "Tab", "Delete", "Left",   "Right",  "Up",     "Down",   "Home",    "End",      "PageUp",
    "PageDown", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1",     "F2",     "F3",     "F4",     "F5",     "F6",     "F7",     "F8",      "F9",       "F10",
    "F11",    "F12"};

}  // namespace

std::string_view KeyName(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kNames.size() ? kNames[i] : std::string_view();
}

void RegisterKey() {
  EnumInfo& info = EnumOf<Key>("Key");
  // Values already present mean an earlier call filled them; going on would append duplicates.
  if (!info.values.empty()) return;
  info.name = "Key";
  // Starts at 1 to leave out None, whose name is empty.
  for (std::size_t i = 1; i < kKeyCount; ++i) {
    const auto key = static_cast<Key>(i);
    info.values.emplace_back(std::string(KeyName(key)), static_cast<std::int64_t>(i));
  }
}

}  // namespace engine
