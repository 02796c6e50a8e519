#pragma once
// What one settings key holds, and the key-to-value map type the store uses for it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

// One typed entry per key: a 32-bit signed int, a 32-bit float or a UTF-8 string.
using SettingValue = std::variant<std::int32_t, float, std::string>;

// Type tag written to the file's `type` column; the numbers are part of the file format.
enum class SettingType : int { Int = 1, Float = 2, String = 3 };

[[nodiscard]] inline SettingType TypeOf(const SettingValue& value) {
  return static_cast<SettingType>(static_cast<int>(value.index()) + 1);
}

// Lets maps keyed by std::string be searched with a string_view, without building a string.
struct SettingKeyHash {
  using is_transparent = void;
  [[nodiscard]] std::size_t operator()(std::string_view key) const {
    return std::hash<std::string_view>{}(key);
  }
};

template <typename V>
using SettingMap = std::unordered_map<std::string, V, SettingKeyHash, std::equal_to<>>;

}  // namespace engine
