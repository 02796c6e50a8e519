#pragma once
// What `vesk --headless --play LEVELS --difficulty D [--seed N]` asks for, parsed from its
// text with an error a person can act on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bot {

struct PlayRequest {
  static constexpr int kLevelCount = 40;

  std::vector<int> levels;  // 1-based, in the order given
  int difficulty = 0;       // the stored difficulty value of the chosen mode
  std::uint64_t seed = 1;

  // "1-40", "1,8,27", "1-3,9": numbers in [1, kLevelCount], ranges ascending, no level twice.
  // Empty with `error` set on anything else.
  [[nodiscard]] static std::optional<std::vector<int>> ParseLevels(std::string_view text, std::string& error);
  // The menu's mode names, any letter case: Baby 0, Ghost 2, NightMare 4.
  [[nodiscard]] static std::optional<int> ParseDifficulty(std::string_view text, std::string& error);
  // The mode name of a difficulty value the menu offers ("Baby", "Ghost", "NightMare").
  [[nodiscard]] static std::string_view DifficultyName(int difficulty);
};

}  // namespace bot
